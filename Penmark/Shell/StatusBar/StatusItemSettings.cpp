#include "Penmark/Shell/StatusBar/StatusItemSettings.h"

StatusItemSettings::StatusItemSettings(std::shared_ptr<UserDefaults> userDefaults,
                                       std::shared_ptr<NotificationCenter> center)
    : userDefaults_(std::move(userDefaults)), center_(std::move(center)) {}

void StatusItemSettings::registerDefaults() const {
    if (!didRegisterDefaults_) {
        userDefaults_->registerDefaults({{PMKShowTotalInStatusMenuKey, true}});
        didRegisterDefaults_ = true;
    }
}

bool StatusItemSettings::showDailyTotal() const {
    registerDefaults();
    return userDefaults_->boolForKey(PMKShowTotalInStatusMenuKey);
}

void StatusItemSettings::setShowDailyTotal(bool show) {
    registerDefaults();
    userDefaults_->setBool(show, PMKShowTotalInStatusMenuKey);
    center_->post(PMKShowTotalInStatusMenuChangedNotification, this);
}
