#pragma once

#include <QDateTime>

namespace Analytics {

// Shows a range of days as the first moment of the first day and the last second of the last day.
// Main thread only (the presenter calls it from the window's store).
class DisplaysDateRange {
public:
    virtual ~DisplaysDateRange() = default;
    virtual void displayDateRange(const QDateTime& startDate, const QDateTime& endDate) = 0;
};

} // namespace Analytics
