#include "Penmark/Shell/StatusBar/StatusItemSettings.h"

StatusItemSettings::StatusItemSettings(PenmarkSettings settings, std::shared_ptr<NotificationCenter> center)
    : settings_(std::move(settings)), center_(std::move(center)) {}

bool StatusItemSettings::showDailyTotal() const {
    return settings_.showTotalInStatusMenu();
}

void StatusItemSettings::setShowDailyTotal(bool show) {
    // A failed write is logged by the user defaults; the choice stays in effect for this run.
    static_cast<void>(settings_.setShowTotalInStatusMenu(show));
    center_->post(PMKShowTotalInStatusMenuChangedNotification, this);
}
