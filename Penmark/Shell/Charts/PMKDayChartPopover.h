#pragma once

#include "Penmark/Shell/Charts/PMKBarPlotHoverDelegate.h"
#include "Penmark/Shell/Charts/PMKDayChartControllerDelegate.h"

// Turns the hovered hour column into the anchor of the hour's popup: a strip 10 pixels wide, centred on
// the bar, over the chart's full height. Main thread only.
class PMKDayChartPopover final : public PMKBarPlotHoverDelegate {
public:
    explicit PMKDayChartPopover(PMKDayChartControllerDelegate* delegate) : delegate_(delegate) {}

    PMKDayChartControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(PMKDayChartControllerDelegate* delegate) { delegate_ = delegate; }

    void barWasHoveredOverAtRecordIndex(PMKDayChartView& plot, quint64 index) override;
    void barPlotWasExited(PMKDayChartView& plot) override;

private:
    PMKDayChartControllerDelegate* delegate_;
};
