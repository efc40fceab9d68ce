#pragma once

#include "Platform/Input/AccessibilityTrust.h"
#include "Platform/Input/HelperEventMonitor.h"

#include <cstdint>
#include <map>
#include <memory>

// Trust on a Wayland session: input can be observed while the keyboard helper serves this user. The
// reason names what is missing and the command that mends it.
// Main thread only. Shared: held by the input daemon and by the accessibility observer it makes.
class HelperAccessibilityTrust final : public AccessibilityTrust {
public:
    explicit HelperAccessibilityTrust(std::shared_ptr<HelperEventMonitor> monitor);
    ~HelperAccessibilityTrust() override;
    HelperAccessibilityTrust(const HelperAccessibilityTrust&) = delete;
    HelperAccessibilityTrust& operator=(const HelperAccessibilityTrust&) = delete;

    bool isProcessTrusted(bool prompt) override;
    QString untrustedReason() const override;
    InputObservation addChangeObserver(ChangeHandler handler) override;

private:
    void notifyChange();

    std::shared_ptr<HelperEventMonitor> monitor_;
    std::map<std::uint64_t, ChangeHandler> observers_;
    std::uint64_t nextId_ = 1;
    // Last, so that it ends first.
    InputObservation::Lifetime lifetime_;
};
