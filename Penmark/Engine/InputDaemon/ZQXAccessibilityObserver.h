#pragma once

#include "Penmark/Engine/InputDaemon/ZQXPresentsAccessibilityInfo.h"
#include "Platform/Input/AccessibilityTrust.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

// Follows the permission to observe input: asks for it without any prompt, shows the information window
// while it is missing, and calls the granted or revoked callback when it changes. A grant is acted on the
// moment its news comes, so that no typing is lost; every news is read again half a second later, so that
// a revoke is believed only when it lasts, and only a real change calls a callback.
// Main thread only.
class ZQXAccessibilityObserver final {
public:
    using Callback = std::function<void()>;
    static constexpr std::chrono::milliseconds recheckDelay{500};

    ZQXAccessibilityObserver(Callback grantedBlock, Callback revokedBlock,
                             std::shared_ptr<AccessibilityTrust> trust,
                             std::shared_ptr<ZQXPresentsAccessibilityInfo> windowController,
                             std::chrono::milliseconds delay = recheckDelay);

    ZQXAccessibilityObserver(const ZQXAccessibilityObserver&) = delete;
    ZQXAccessibilityObserver& operator=(const ZQXAccessibilityObserver&) = delete;

    static std::unique_ptr<ZQXAccessibilityObserver>
    observerWithGrantedBlock(Callback grantedBlock, Callback revokedBlock,
                             std::shared_ptr<AccessibilityTrust> trust,
                             std::shared_ptr<ZQXPresentsAccessibilityInfo> windowController) {
        return std::make_unique<ZQXAccessibilityObserver>(std::move(grantedBlock), std::move(revokedBlock),
                                                          std::move(trust), std::move(windowController));
    }

    bool useCustomDialog() const { return useCustomDialog_; }
    void setUseCustomDialog(bool useCustomDialog) { useCustomDialog_ = useCustomDialog; }
    bool wasAccessibilityTrusted() const { return accessibilityTrusted_; }

    void requestPrivileges();
    void observeAccessibilityNotifications();
    void accessibiltySettingsDidChange();

private:
    bool useCustomDialog_ = true;
    bool accessibilityTrusted_ = false;
    Callback grantedBlock_;
    Callback revokedBlock_;
    std::shared_ptr<AccessibilityTrust> trust_;
    std::shared_ptr<ZQXPresentsAccessibilityInfo> windowController_;
    std::chrono::milliseconds delay_;
    // Owns the pending re-checks: they are dropped with the observer.
    QObject recheckContext_;
    // Last, so that the trust's news stops before the re-check context goes.
    InputObservation accessibilityChangeObserver_;
};
