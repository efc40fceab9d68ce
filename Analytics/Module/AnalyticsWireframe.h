#pragma once

#include "Analytics/Aggregates/AggregatesWireframe.h"
#include "Analytics/AppCounts/AppCountWireframe.h"
#include "Analytics/AppScores/AppScoresWireframe.h"
#include "Analytics/DateRange/DayRangeWireframe.h"
#include "Analytics/Export/ExportingWireframe.h"
#include "Analytics/Window/AnalyticsWindowController.h"

#include <memory>

namespace Analytics {

// Builds the statistics window and its units, and on the first showing makes the window's store and
// connects every unit to it. Main thread only.
class AnalyticsWireframe {
public:
    AnalyticsWireframe(AppCountRepository& appCountRepository, AppScoresRepository& appScoresRepository,
                       MBXCalendar calendar, FileViewer& fileViewer, std::function<QDateTime()> now);

    // Shows the window; the first time it starts on the range with nothing fetched, later times ask for
    // the range as a new request.
    void showAnalytics(const DayRange& range);

    AnalyticsWindowController& view() const { return *view_; }
    const std::shared_ptr<ModuleStore>& store() const { return store_; }

private:
    std::unique_ptr<AnalyticsWindowController> view_;
    DayRangeWireframe dayRangeWireframe_;
    AppCountWireframe appCountWireframe_;
    AppScoresWireframe appScoresWireframe_;
    AggregatesWireframe aggregatesWireframe_;
    ExportingWireframe exportingWireframe_;
    std::shared_ptr<ModuleStore> store_;
};

} // namespace Analytics
