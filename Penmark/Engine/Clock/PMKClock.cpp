#include "PMKClock.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <cmath>

PMKClock::PMKClock(std::shared_ptr<MBXCalendarSupplier> calendarSupplier, NowSource now)
    : calendarSupplier_(std::move(calendarSupplier)), now_(std::move(now)) {
    if (!calendarSupplier_) {
        programStop(QStringLiteral("the clock was made without a calendar supplier"));
    }
}

MBXCalendar PMKClock::calendar() const {
    return calendarSupplier_->autoupdatingCalendar();
}

QDateTime PMKClock::now() const {
    return now_ ? now_() : QDateTime::currentDateTime();
}

QDateTime PMKClock::nextFullHourAfter(const QDateTime& date) const {
    return calendar().startOfNextHour(date);
}

QDateTime PMKClock::nowWithDeltaToTheHour(double seconds) const {
    const QDateTime current = now();
    const QDateTime nextFullHour = nextFullHourAfter(current);
    if (current.addMSecs(std::llround(seconds * 1000)) >= nextFullHour) {
        return nextFullHour;
    }
    return current;
}
