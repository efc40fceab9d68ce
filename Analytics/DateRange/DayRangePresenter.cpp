#include "Analytics/DateRange/DayRangePresenter.h"

#include "Analytics/DateRange/DayRangeConverter.h"

namespace Analytics {

void DayRangePresenter::receive(const DayRange& range) {
    if (const auto dates = dateRange(range, calendar_)) {
        view_.displayDateRange(dates->first, dates->second);
    }
}

} // namespace Analytics
