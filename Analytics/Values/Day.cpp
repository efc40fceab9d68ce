#include "Analytics/Values/Day.h"

#include <limits>

namespace Analytics {

Day::Day(const QDateTime& date, const MBXCalendar& calendar) : Day(calendar.date(date)) {}

std::optional<QDate> Day::date() const {
    constexpr auto intMax = std::numeric_limits<int>::max();
    constexpr auto intMin = std::numeric_limits<int>::min();
    if (year < intMin || year > intMax || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const QDate result(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!result.isValid()) {
        return std::nullopt;
    }
    return result;
}

QString Day::description() const {
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace Analytics
