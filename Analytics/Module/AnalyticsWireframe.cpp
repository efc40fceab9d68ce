#include "Analytics/Module/AnalyticsWireframe.h"

#include <QLocale>

namespace Analytics {

AnalyticsWireframe::AnalyticsWireframe(AppCountRepository& appCountRepository,
                                       AppScoresRepository& appScoresRepository, MBXCalendar calendar,
                                       FileViewer& fileViewer, std::function<QDateTime()> now)
    : view_(std::make_unique<AnalyticsWindowController>(calendar, std::move(now))),
      dayRangeWireframe_(calendar, *view_),
      appCountWireframe_(appCountRepository, printRepositoryError,
                         AppCountPresenter(*view_, AppCountSorter(QLocale()))),
      appScoresWireframe_(appScoresRepository, printRepositoryError, AppScoresPresenter(calendar, *view_)),
      aggregatesWireframe_(AggregatesPresenter(calendar, QLocale(), *view_)),
      exportingWireframe_(Exporter(CSVConverter(calendar)), fileViewer) {}

void AnalyticsWireframe::showAnalytics(const DayRange& range) {
    view_->showWindow();
    if (store_) {
        store_->dispatch(Events::ChangingDayRange{range});
        return;
    }
    store_ = makeModuleStore(range);
    dayRangeWireframe_.connect(store_, *view_);
    appCountWireframe_.connect(store_, *view_);
    appScoresWireframe_.connect(store_);
    aggregatesWireframe_.connect(store_);
    exportingWireframe_.connect(store_, *view_);
}

} // namespace Analytics
