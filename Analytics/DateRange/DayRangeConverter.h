#pragma once

#include "Analytics/Values/DayRange.h"

#include <QDateTime>
#include <optional>
#include <utility>

namespace Analytics {

// Any thread (pure functions over the given calendar).

// The days that hold the two moments, both included; the times of day play no part. Nothing when the
// end's day is before the start's.
std::optional<DayRange> dayRange(const QDateTime& startDate, const QDateTime& endDate,
                                 const MBXCalendar& calendar);

// The first moment of the first day and the last second of the last day; nothing when either cannot be
// worked out.
std::optional<std::pair<QDateTime, QDateTime>> dateRange(const DayRange& range, const MBXCalendar& calendar);

} // namespace Analytics
