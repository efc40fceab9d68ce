#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// Whether this program may observe the input sent to other applications, and news of its changes.
// Main thread only. Shared: held by the input daemon and by the accessibility observer it makes.
class AccessibilityTrust {
public:
    using ChangeHandler = std::function<void()>;
    using Token = std::uint64_t; // 0 is never a valid token

    virtual ~AccessibilityTrust() = default;

    // Whether input can be observed now. With prompt, a desktop that can ask the user to allow it does so;
    // without, nothing is shown.
    virtual bool isProcessTrusted(bool prompt) = 0;
    // Why input cannot be observed, in words for the user; empty while trusted.
    virtual QString untrustedReason() const = 0;

    // Handlers run on the main thread after the state may have changed; they ask isProcessTrusted again.
    virtual Token addChangeObserver(ChangeHandler handler) = 0;
    // Removes the handler; an unknown token is ignored.
    virtual void removeChangeObserver(Token token) = 0;
};
