#include "Analytics/DateRange/DayRangeConverter.h"

#include "Analytics/Values/DayDateRange.h"

namespace Analytics {

std::optional<DayRange> dayRange(const QDateTime& startDate, const QDateTime& endDate,
                                 const MBXCalendar& calendar) {
    return DayRange::make(Day(startDate, calendar), Day(endDate, calendar));
}

std::optional<std::pair<QDateTime, QDateTime>> dateRange(const DayRange& range, const MBXCalendar& calendar) {
    auto start = startOfDay(range.lowerBound(), calendar);
    const auto lastDay = range.upperBound().date();
    if (!start || !lastDay) {
        return std::nullopt;
    }
    const QDateTime followingStart = calendar.startOfDay(lastDay->addDays(1));
    if (!followingStart.isValid()) {
        return std::nullopt;
    }
    return std::pair{*start, followingStart.addSecs(-1)};
}

} // namespace Analytics
