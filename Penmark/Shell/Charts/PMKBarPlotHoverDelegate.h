#pragma once

#include <QtGlobal>

class PMKDayChartView;

// Hears the pointer over the day chart's hour columns. Main thread only.
class PMKBarPlotHoverDelegate {
public:
    virtual ~PMKBarPlotHoverDelegate() = default;
    virtual void barWasHoveredOverAtRecordIndex(PMKDayChartView& plot, quint64 index) = 0;
    virtual void barPlotWasExited(PMKDayChartView& plot) = 0;
};
