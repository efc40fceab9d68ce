#pragma once

#include "Analytics/Values/DayDateRange.h"
#include "Analytics/Values/RangedAppScores.h"

#include <QStringList>

namespace Analytics {

// Turns daily totals into CSV lines "yyyy-MM-dd,total", one per day. Main thread only.
class CSVConverter {
public:
    explicit CSVConverter(MBXCalendar calendar) : calendar_(std::move(calendar)) {}

    const MBXCalendar& calendar() const { return calendar_; }
    // One line per day of the range in calendar order, days without words included; no line ends.
    QStringList csvLines(const DayDateRange& range, const RangedAppScores& scores) const;

private:
    MBXCalendar calendar_;
};

} // namespace Analytics
