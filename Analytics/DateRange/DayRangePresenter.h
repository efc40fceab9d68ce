#pragma once

#include "Analytics/DateRange/DisplaysDateRange.h"
#include "Analytics/Values/DayRange.h"

namespace Analytics {

// Shows each new range of the store in the date control. Main thread only.
class DayRangePresenter {
public:
    DayRangePresenter(MBXCalendar calendar, DisplaysDateRange& view)
        : calendar_(std::move(calendar)), view_(view) {}

    void receive(const DayRange& range);

private:
    MBXCalendar calendar_;
    DisplaysDateRange& view_;
};

} // namespace Analytics
