#include "Penmark/Engine/InputDaemon/ZQXAccessibilityObserver.h"

#include <QTimer>

ZQXAccessibilityObserver::ZQXAccessibilityObserver(
    Callback grantedBlock, Callback revokedBlock, std::shared_ptr<AccessibilityTrust> trust,
    std::shared_ptr<ZQXPresentsAccessibilityInfo> windowController, std::chrono::milliseconds delay)
    : grantedBlock_(std::move(grantedBlock)), revokedBlock_(std::move(revokedBlock)),
      trust_(std::move(trust)), windowController_(std::move(windowController)), delay_(delay) {}

void ZQXAccessibilityObserver::requestPrivileges() {
    accessibilityTrusted_ = trust_->isProcessTrusted(false);
    if (accessibilityTrusted_) {
        if (grantedBlock_) {
            grantedBlock_();
        }
    } else if (useCustomDialog_) {
        if (windowController_) {
            windowController_->presentInFront(trust_->untrustedReason());
        }
    } else {
        trust_->isProcessTrusted(true);
    }
    observeAccessibilityNotifications();
}

void ZQXAccessibilityObserver::observeAccessibilityNotifications() {
    if (accessibilityChangeObserver_.isActive()) {
        return;
    }
    accessibilityChangeObserver_ = trust_->addChangeObserver([this] {
        // The keyboard helper greets and sends its first keys in one breath: counting starts now.
        if (!accessibilityTrusted_ && trust_->isProcessTrusted(false)) {
            accessibiltySettingsDidChange();
        }
        QTimer::singleShot(delay_, &recheckContext_, [this] { accessibiltySettingsDidChange(); });
    });
}

void ZQXAccessibilityObserver::accessibiltySettingsDidChange() {
    const bool trusted = trust_->isProcessTrusted(false);
    if (trusted == accessibilityTrusted_) {
        return;
    }
    const Callback& callback = trusted ? grantedBlock_ : revokedBlock_;
    if (callback) {
        callback();
    }
    accessibilityTrusted_ = trusted;
}
