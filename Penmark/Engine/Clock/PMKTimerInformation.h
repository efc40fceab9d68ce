#pragma once

#include <QDateTime>
#include <QVariantMap>

// What a timer is made from: its first fire date, its interval in seconds, its user info and whether it
// repeats.
// A value; any thread.
struct PMKTimerInformation {
    QDateTime initialFireDate;
    double interval = 0;
    QVariantMap userInfo;
    bool repeats = false;

    static PMKTimerInformation timerInformationWithFireDate(QDateTime fireDate, double interval,
                                                            QVariantMap userInfo, bool repeats) {
        return {std::move(fireDate), interval, std::move(userInfo), repeats};
    }
};
