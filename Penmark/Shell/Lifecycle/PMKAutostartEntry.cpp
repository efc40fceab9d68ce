#include "Penmark/Shell/Lifecycle/PMKAutostartEntry.h"

PMKAutostartEntry::PMKAutostartEntry(LoginItem loginItem) : loginItem_(std::move(loginItem)) {}

bool PMKAutostartEntry::isEnabled() const {
    return loginItem_.launchesAtLogin();
}

bool PMKAutostartEntry::setEnabled(bool enabled, QString* failure) {
    if (loginItem_.setLaunchesAtLogin(enabled)) {
        return true;
    }
    if (failure != nullptr) {
        *failure = enabled ? tr("The file %1 could not be written.").arg(loginItem_.filePath())
                           : tr("The file %1 could not be removed.").arg(loginItem_.filePath());
    }
    return false;
}
