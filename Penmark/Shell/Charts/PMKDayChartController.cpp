#include "Penmark/Shell/Charts/PMKDayChartController.h"

#include "Penmark/Shell/Charts/PMKDayChartPopover.h"
#include "Penmark/Shell/Charts/PMKDayChartView.h"

#include <QVBoxLayout>

PMKDayChartController::PMKDayChartController(QWidget* plotView, PMKDayChartPopover* dayChartPopover)
    : plotView_(plotView), dayChartPopover_(dayChartPopover) {}

void PMKDayChartController::displayAppTotalDistribution(const PMKDayCountData& dayCountData) {
    plotData_ = generateDataFrom(dayCountData);
    setupBarPlot();
}

QList<quint64> PMKDayChartController::generateDataFrom(const PMKDayCountData& dayCountData) {
    QList<quint64> totals;
    totals.reserve(PMKDayFragmentIndex::fragmentCount);
    for (quint64 hour = 0; hour < PMKDayFragmentIndex::fragmentCount; ++hour) {
        totals.append(dayCountData.totalAtHourOfDay(hour));
    }
    return totals;
}

void PMKDayChartController::setupBarPlot() {
    if (PMKDayChartView* chart = graphHostingViewInPlotView()) {
        chart->setHoverDelegate(dayChartPopover_);
        chart->setTotals(plotData_);
    }
}

PMKDayChartView* PMKDayChartController::graphHostingViewInPlotView() {
    if (!plotView_) {
        return nullptr;
    }
    if (!hostingView_) {
        hostingView_ = plotView_->findChild<PMKDayChartView*>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (!hostingView_) {
        hostingView_ = new PMKDayChartView(plotView_);
        auto* layout = plotView_->layout();
        if (layout == nullptr) {
            layout = new QVBoxLayout(plotView_);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(hostingView_);
    }
    return hostingView_;
}
