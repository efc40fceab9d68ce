#include "Penmark/Shell/Charts/PMKDayChartPopover.h"

#include "Penmark/Shell/Charts/PMKDayChartView.h"

#include <cmath>

void PMKDayChartPopover::barWasHoveredOverAtRecordIndex(PMKDayChartView& plot, quint64 index) {
    if (delegate_ == nullptr) {
        return;
    }
    const int x = static_cast<int>(std::lround(plot.barCentre(index)));
    delegate_->showPopoverForHour(index, QRect(x - 5, 0, 10, plot.height()), &plot);
}

void PMKDayChartPopover::barPlotWasExited(PMKDayChartView&) {
    if (delegate_ != nullptr) {
        delegate_->closePopover();
    }
}
