#include "Penmark/Shell/DayData/PMKDayCountData.h"

#include <algorithm>

std::shared_ptr<PMKDayCountData>
PMKDayCountData::dayCountDataWithTotal(quint64 total, QList<quint64> distributedTotals,
                                       QList<PMKAppCountMap> distributedAppCounts, PMKAppCounts appCounts) {
    return std::make_shared<PMKDayCountData>(total, PMKDayFragments<quint64>(std::move(distributedTotals)),
                                             PMKDayFragments<PMKAppCountMap>(std::move(distributedAppCounts)),
                                             std::move(appCounts));
}

PMKDayCountData::PMKDayCountData(quint64 total, PMKDayFragments<quint64> distributedTotals,
                                 PMKDayFragments<PMKAppCountMap> distributedAppCounts, PMKAppCounts appCounts)
    : total_(total), distributedTotals_(std::move(distributedTotals)),
      distributedAppCounts_(std::move(distributedAppCounts)), appCounts_(std::move(appCounts)) {}

quint64 PMKDayCountData::totalAtHourOfDay(quint64 hour) const {
    return distributedTotals_.fragmentAtIndex(PMKDayFragmentIndex(hour));
}

const PMKAppCountMap& PMKDayCountData::appCountsAtHourOfDay(quint64 hour) const {
    return distributedAppCounts_.fragmentAtIndex(PMKDayFragmentIndex(hour));
}

quint64 PMKDayCountData::highestTotal() const {
    if (highestTotal_ == notComputed) {
        highestTotal_ = findHighestTotal();
    }
    return highestTotal_;
}

quint64 PMKDayCountData::findHighestTotal() const {
    const auto& totals = distributedTotals_.fragments();
    return *std::max_element(totals.begin(), totals.end());
}
