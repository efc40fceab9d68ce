#pragma once

#include "Platform/Input/InputObservation.h"

#include <QString>
#include <functional>

// Whether this program may observe the input sent to other applications, and news of its changes.
// Main thread only. Shared: held by the input daemon and by the accessibility observer it makes.
class AccessibilityTrust {
public:
    using ChangeHandler = std::function<void()>;

    virtual ~AccessibilityTrust() = default;

    // Whether input can be observed now. With prompt, a desktop that can ask the user to allow it does so;
    // without, nothing is shown.
    virtual bool isProcessTrusted(bool prompt) = 0;
    // Why input cannot be observed, in words for the user; empty while trusted.
    virtual QString untrustedReason() const = 0;

    // Handlers run on the main thread after the state may have changed; they ask isProcessTrusted again.
    // The handler stays until the returned observation ends; one removed during a delivery is not called
    // any more, not even by that one.
    virtual InputObservation addChangeObserver(ChangeHandler handler) = 0;
};
