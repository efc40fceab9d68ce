#include "Analytics/Module/AnalyticsWireframe.h"

#include <QLocale>

namespace Analytics {

AnalyticsWireframe::AnalyticsWireframe(AppCountRepository& appCountRepository,
                                       AppScoresRepository& appScoresRepository, MBXCalendar calendar,
                                       FileViewer& fileViewer, std::function<QDateTime()> now)
    : view_(std::make_unique<AnalyticsWindowController>(calendar, std::move(now))),
      dayRangeWireframe_(calendar, *view_),
      appCountWireframe_(appCountRepository, logRepositoryError,
                         AppCountPresenter(*view_, AppCountSorter(QLocale()))),
      appScoresWireframe_(appScoresRepository, logRepositoryError, AppScoresPresenter(calendar, *view_)),
      aggregatesWireframe_(AggregatesPresenter(calendar, QLocale(), *view_)),
      exportingWireframe_(Exporter(CSVConverter(calendar)), fileViewer) {}

void AnalyticsWireframe::showAnalytics(const DayRange& range) {
    view_->showWindow();
    if (store_) {
        // The first showing's request stays pending until the user picks days; a later showing asks
        // again, and a range that is still pending would not be fetched anew, so close that request first:
        // every showing then reads the records afresh.
        if (const auto* pending = std::get_if<ModuleState::Pending>(&store_->state().request)) {
            store_->dispatch(Events::CompleteRequestedDayRange{pending->range});
        }
        store_->dispatch(Events::ChangingDayRange{range});
        return;
    }
    store_ = makeModuleStore(range);
    dayRangeWireframe_.connect(store_, *view_);
    appCountWireframe_.connect(store_, *view_);
    appScoresWireframe_.connect(store_);
    aggregatesWireframe_.connect(*store_);
    exportingWireframe_.connect(*store_, *view_);
}

} // namespace Analytics
