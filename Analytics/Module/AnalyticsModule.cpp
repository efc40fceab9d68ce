#include "Analytics/Module/AnalyticsModule.h"

#include "Analytics/Module/AnalyticsWireframe.h"

namespace Analytics {

AnalyticsModule::AnalyticsModule(AppCountRepository& appCountRepository,
                                 AppScoresRepository& appScoresRepository, MBXCalendar calendar,
                                 FileViewer& fileViewer, std::function<QDateTime()> now)
    : wireframe_(std::make_unique<AnalyticsWireframe>(appCountRepository, appScoresRepository,
                                                      std::move(calendar), fileViewer, std::move(now))) {}

AnalyticsModule::~AnalyticsModule() = default;

void AnalyticsModule::showAnalytics(const DayRange& range) {
    wireframe_->showAnalytics(range);
}

AnalyticsWindowController& AnalyticsModule::window() const {
    return wireframe_->view();
}

} // namespace Analytics
