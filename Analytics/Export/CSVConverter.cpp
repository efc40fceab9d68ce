#include "Analytics/Export/CSVConverter.h"

namespace Analytics {

QStringList CSVConverter::csvLines(const DayDateRange& range, const RangedAppScores& scores) const {
    QStringList lines;
    auto iterator = range.makeIterator();
    while (const auto pair = iterator.next()) {
        const Day& day = pair->day;
        lines.append(QStringLiteral("%1-%2-%3,%4")
                         .arg(day.year)
                         .arg(day.month, 2, 10, QLatin1Char('0'))
                         .arg(day.day, 2, 10, QLatin1Char('0'))
                         .arg(scores.total(day)));
    }
    return lines;
}

} // namespace Analytics
