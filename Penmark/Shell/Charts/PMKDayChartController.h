#pragma once

#include "Penmark/Shell/DayData/PMKDayCountData.h"

#include <QPointer>
#include <memory>

class PMKDayChartPopover;
#include "Penmark/Shell/Charts/PMKDayChartView.h"
class QWidget;

// Draws a day's 24 hourly totals into its plot view: the chart is made on the first display and reused
// for every later day shown in the same view. Main thread only.
class PMKDayChartController {
public:
    // The popover hears the hovered hours; it must outlive the chart.
    PMKDayChartController(QWidget* plotView, PMKDayChartPopover* dayChartPopover);

    void displayAppTotalDistribution(const PMKDayCountData& dayCountData);
    static QList<quint64> generateDataFrom(const PMKDayCountData& dayCountData);

    const QList<quint64>& plotData() const { return plotData_; }
    PMKDayChartView* hostingView() const { return hostingView_; }

private:
    void setupBarPlot();
    PMKDayChartView* graphHostingViewInPlotView();

    QPointer<QWidget> plotView_;
    PMKDayChartPopover* dayChartPopover_;
    QPointer<PMKDayChartView> hostingView_;
    QList<quint64> plotData_;
};
