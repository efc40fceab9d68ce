#pragma once

#include "Analytics/Values/DayRange.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace Analytics {

// One day of a DayDateRange: the day and the moment it starts.
struct DayDate {
    Day day;
    QDateTime date;
    bool operator==(const DayDate&) const = default;
};

// A day range bound to a calendar, walked day by day as (day, start of the day) pairs. It exists only
// when the start of both bounds can be worked out. A calendar that follows the system's zone is bound with
// the zone of the moment the range is made. Main thread only (a plain value).
class DayDateRange {
public:
    class DayDateIterator {
    public:
        DayDateIterator(MBXCalendar calendar, QDateTime startDate, QDateTime endDate);
        // The next pair; nothing after the last day (and for ever after).
        std::optional<DayDate> next();

    private:
        MBXCalendar calendar_;
        QDateTime startDate_;
        QDateTime endDate_;
        std::optional<DayDate> previous_;
    };

    static std::optional<DayDateRange> make(const DayRange& dayRange, const MBXCalendar& calendar);

    const DayRange& dayRange() const { return dayRange_; }
    const MBXCalendar& calendar() const { return calendar_; }
    const QDateTime& startDate() const { return startDate_; }
    const QDateTime& endDate() const { return endDate_; }

    DayDateIterator makeIterator() const { return {calendar_, startDate_, endDate_}; }
    // Every pair, in calendar order.
    std::vector<DayDate> days() const;

    bool operator==(const DayDateRange&) const = default;

private:
    DayDateRange(DayRange dayRange, MBXCalendar calendar, QDateTime startDate, QDateTime endDate);

    DayRange dayRange_;
    MBXCalendar calendar_;
    QDateTime startDate_;
    QDateTime endDate_;
};

// The start of the day in the calendar; nothing when the day does not exist or has no start.
std::optional<QDateTime> startOfDay(const Day& day, const MBXCalendar& calendar);

} // namespace Analytics
