#pragma once

#include "Analytics/Values/AppCountRepository.h"
#include "Analytics/Values/AppScoresRepository.h"
#include "Platform/Suppliers/MBXCalendar.h"
#include "Platform/Workspace/FileViewer/FileViewer.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace Analytics {

class AnalyticsWireframe;
class AnalyticsWindowController;

// The statistics window's entry point. The repositories and the file viewer must outlive the module;
// `now` gives the current moment (the picker's presets count from it). Main thread only.
class AnalyticsModule {
public:
    AnalyticsModule(AppCountRepository& appCountRepository, AppScoresRepository& appScoresRepository,
                    MBXCalendar calendar, FileViewer& fileViewer, std::function<QDateTime()> now);
    ~AnalyticsModule();

    void showAnalytics(const DayRange& range);
    AnalyticsWindowController& window() const;

private:
    std::unique_ptr<AnalyticsWireframe> wireframe_;
};

} // namespace Analytics
