#pragma once

#include "Analytics/DateRange/DateRangeEventSource.h"
#include "Analytics/DateRange/DayRangePresenter.h"
#include "Analytics/State/ModuleStore.h"

#include <memory>

namespace Analytics {

// Connects the date control to a window's store: picked ranges become range changes, and the store's
// range is shown in the control. Main thread only.
class DayRangeWireframe {
public:
    DayRangeWireframe(MBXCalendar calendar, DisplaysDateRange& view)
        : calendar_(calendar), presenter_(std::move(calendar), view) {}

    void connect(const std::shared_ptr<ModuleStore>& store, DateRangeEventSource& view);

private:
    MBXCalendar calendar_;
    DayRangePresenter presenter_;
    StoreSubscription subscription_;
};

} // namespace Analytics
