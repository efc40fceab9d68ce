#pragma once

#include "Platform/Defaults/PenmarkSettings.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

inline const QString PMKShowTotalInStatusMenuChangedNotification =
    QStringLiteral("Show Total In Status Menu Changed");

// Whether the status item shows today's total ("Show Total in Status Menu", on unless the user turned it
// off). Every setting posts "Show Total In Status Menu Changed" with the settings as object, also when
// the value stays. Main thread only.
class StatusItemSettings {
public:
    StatusItemSettings(PenmarkSettings settings, std::shared_ptr<NotificationCenter> center);

    bool showDailyTotal() const;
    void setShowDailyTotal(bool show);

private:
    PenmarkSettings settings_;
    std::shared_ptr<NotificationCenter> center_;
};
