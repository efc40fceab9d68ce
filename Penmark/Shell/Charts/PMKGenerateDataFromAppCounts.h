#pragma once

#include "Penmark/Shell/Charts/PMKHourChartDatum.h"
#include "Penmark/Shell/DayData/PMKAppCountMap.h"

#include <vector>

// Slices one hour for its pie: the three applications with most words and one slice for the rest,
// where small trailing slices are folded into the rest. Main thread only.
class PMKGenerateDataFromAppCounts {
public:
    using Data = std::vector<std::shared_ptr<PMKHourChartDatum>>;

    Data execute(const PMKAppCountMap& appCounts) const;
};
