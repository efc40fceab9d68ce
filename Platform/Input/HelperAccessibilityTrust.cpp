#include "HelperAccessibilityTrust.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <vector>

HelperAccessibilityTrust::HelperAccessibilityTrust(std::shared_ptr<HelperEventMonitor> monitor)
    : monitor_(std::move(monitor)) {
    if (!monitor_) {
        programStop(QStringLiteral("the keyboard helper's trust was made without its monitor"));
    }
    monitor_->setConnectionHandler([this] { notifyChange(); });
}

HelperAccessibilityTrust::~HelperAccessibilityTrust() {
    monitor_->setConnectionHandler({});
}

bool HelperAccessibilityTrust::isProcessTrusted(bool) {
    // Nothing to ask the user here: turning the helper on takes an administrator's command.
    return monitor_->isConnected();
}

QString HelperAccessibilityTrust::untrustedReason() const {
    return monitor_->failure();
}

InputObservation HelperAccessibilityTrust::addChangeObserver(ChangeHandler handler) {
    const std::uint64_t id = nextId_++;
    observers_.emplace(id, std::move(handler));
    return lifetime_.observe([this, id] { observers_.erase(id); });
}

void HelperAccessibilityTrust::notifyChange() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, handler] : observers_) {
        ids.push_back(id);
    }
    for (const std::uint64_t id : ids) {
        const auto found = observers_.find(id);
        if (found != observers_.end()) {
            const ChangeHandler handler = found->second;
            handler();
        }
    }
}
