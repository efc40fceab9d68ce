#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

inline const QString PMKShowTotalInStatusMenuKey = QStringLiteral("Show Total in Status Menu");
inline const QString PMKShowTotalInStatusMenuChangedNotification =
    QStringLiteral("Show Total In Status Menu Changed");

// Whether the status item shows today's total ("Show Total in Status Menu", on unless the user turned it
// off). Every setting posts "Show Total In Status Menu Changed" with the settings as object, also when
// the value stays. Main thread only.
class StatusItemSettings {
public:
    StatusItemSettings(std::shared_ptr<UserDefaults> userDefaults,
                       std::shared_ptr<NotificationCenter> center);

    bool showDailyTotal() const;
    void setShowDailyTotal(bool show);

private:
    void registerDefaults() const;

    std::shared_ptr<UserDefaults> userDefaults_;
    std::shared_ptr<NotificationCenter> center_;
    mutable bool didRegisterDefaults_ = false;
};
