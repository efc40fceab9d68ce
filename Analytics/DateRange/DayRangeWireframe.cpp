#include "Analytics/DateRange/DayRangeWireframe.h"

#include "Analytics/DateRange/DayRangeConverter.h"

namespace Analytics {

void DayRangeWireframe::connect(const std::shared_ptr<ModuleStore>& store, DateRangeEventSource& view) {
    view.setDidChangeDateRange([store, calendar = calendar_](const QDateTime& start, const QDateTime& end) {
        // A pair whose end is before its start names no range; the control never sends one.
        if (const auto range = dayRange(start, end, calendar)) {
            store->dispatch(Events::ChangingDayRange{*range});
        }
    });
    subscription_ = store->subscribe<DayRange>([](const ModuleState& s) { return s.dayRange; },
                                               [this](const DayRange& r) { presenter_.receive(r); });
}

} // namespace Analytics
