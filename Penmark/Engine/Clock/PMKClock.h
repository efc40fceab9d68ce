#pragma once

#include "Platform/Suppliers/MBXCalendar.h"
#include "Platform/Suppliers/MBXCalendarSupplier.h"

#include <QDateTime>
#include <functional>
#include <memory>

// Turns "now" into the moment the recorder works with. Tests give it a source of "now" of their own.
// Shared: held by the recorder and by the alarms and timers that read it, which end in no fixed order.
// Main thread only.
class PMKClock {
public:
    using NowSource = std::function<QDateTime()>;

    // A beat that arrives up to this many seconds before a full hour is taken as the full hour.
    static constexpr double hourTolerance = 60.0;

    // The calendar supplier (required) is asked for the user's calendar at every use; without a source of
    // "now" the system clock is read.
    explicit PMKClock(std::shared_ptr<MBXCalendarSupplier> calendarSupplier, NowSource now = nullptr);

    // The user's calendar, following changes of the time zone.
    MBXCalendar calendar() const;
    QDateTime now() const;
    // The start of the local clock's next hour after the date.
    QDateTime nextFullHourAfter(const QDateTime& date) const;
    // Now, or the next full hour when that is at most hourTolerance seconds away.
    QDateTime nowWithDeltaToTheHour() const { return nowWithDeltaToTheHour(hourTolerance); }
    QDateTime nowWithDeltaToTheHour(double seconds) const;

private:
    std::shared_ptr<MBXCalendarSupplier> calendarSupplier_;
    NowSource now_;
};
