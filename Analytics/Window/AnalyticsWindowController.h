#pragma once

#include "Analytics/Aggregates/DisplaysAggregates.h"
#include "Analytics/AppCounts/AppEventSource.h"
#include "Analytics/AppCounts/DisplaysAppCounts.h"
#include "Analytics/AppScores/DisplaysAppScores.h"
#include "Analytics/DateRange/DateRangeEventSource.h"
#include "Analytics/DateRange/DisplaysDateRange.h"
#include "Analytics/Export/ExportEventSource.h"
#include "Platform/Suppliers/MBXCalendar.h"

#include <QWidget>

namespace Analytics {

class AggregatesViewController;
class AppScoresViewController;
class AppTableViewController;
class DateRangeViewController;

// The statistics window: the range bar above the application table beside the chart and its figures.
// It shows what the units give it and forwards the user's actions. Main thread only.
class AnalyticsWindowController : public QWidget,
                                  public DisplaysDateRange,
                                  public DateRangeEventSource,
                                  public DisplaysAppCounts,
                                  public AppEventSource,
                                  public DisplaysAppScores,
                                  public DisplaysAggregates,
                                  public ExportEventSource {
    Q_OBJECT

public:
    AnalyticsWindowController(MBXCalendar calendar, std::function<QDateTime()> now,
                              QWidget* parent = nullptr);

    // Shows the window and brings it to the front.
    void showWindow();

    void displayDateRange(const QDateTime& startDate, const QDateTime& endDate) override;
    void setDidChangeDateRange(DidChangeDateRange handler) override;
    void displayAppViewModels(const std::vector<AppViewModel>& appViewModels) override;
    void setDidChangeAppEnablement(DidChangeAppEnablement handler) override;
    void displayAppScores(const AppScoresViewModel& viewModel) override;
    void displayAggregates(const AggregateTexts& texts) override;
    void setDidSelectExportURL(DidSelectExportURL handler) override;
    void setExportAvailable(bool available) override;
    void displayExportFailure(const QString& path, const QString& reason) override;
    void displayExportedFile(const QString& path) override;
    // While the figures shown are of an earlier range than the dates show (a long range being read): the
    // table, the chart and the figures are dimmed and a note says the days are being read.
    void setFiguresBeingRead(bool reading);
    bool figuresBeingRead() const { return figuresBeingRead_; }

    DateRangeViewController* dateRangeViewController() const { return dateRangeViewController_; }
    AppScoresViewController* appScoresViewController() const { return appScoresViewController_; }
    AppTableViewController* appTableViewController() const { return appTableViewController_; }
    AggregatesViewController* aggregatesViewController() const { return aggregatesViewController_; }

protected:
    // Closing (Escape, the close button) hides the window and keeps its native window for the next
    // opening: a close that Qt carries out destroys it, and every opening made a new one.
    void closeEvent(QCloseEvent* event) override;

private:
    DateRangeViewController* dateRangeViewController_;
    AppScoresViewController* appScoresViewController_;
    AppTableViewController* appTableViewController_;
    AggregatesViewController* aggregatesViewController_;
    bool figuresBeingRead_ = false;
};

} // namespace Analytics
