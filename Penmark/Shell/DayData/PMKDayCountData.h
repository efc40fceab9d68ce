#pragma once

#include "Penmark/Engine/Counting/PMKDayFragments.h"
#include "Penmark/Shell/DayData/PMKAppCount.h"
#include "Penmark/Shell/DayData/PMKAppCountMap.h"

#include <limits>
#include <memory>

// One calendar day as the digest and the history show it: the day's total, the total of each hour,
// each application's words per hour, and one row per application shown. Nothing changes it after it
// was built; it is shared (std::shared_ptr) by the views that show it. Main thread only.
class PMKDayCountData {
public:
    // Throws NamedException (invalid argument) unless both lists hold exactly 24 slots.
    static std::shared_ptr<PMKDayCountData> dayCountDataWithTotal(quint64 total,
                                                                  QList<quint64> distributedTotals,
                                                                  QList<PMKAppCountMap> distributedAppCounts,
                                                                  PMKAppCounts appCounts);
    PMKDayCountData(quint64 total, PMKDayFragments<quint64> distributedTotals,
                    PMKDayFragments<PMKAppCountMap> distributedAppCounts, PMKAppCounts appCounts);

    quint64 total() const { return total_; }
    const PMKDayFragments<quint64>& distributedTotals() const { return distributedTotals_; }
    const PMKDayFragments<PMKAppCountMap>& distributedAppCounts() const { return distributedAppCounts_; }
    const PMKAppCounts& appCounts() const { return appCounts_; }

    // Throw NamedException (invalid argument) for an hour above 23.
    quint64 totalAtHourOfDay(quint64 hour) const;
    const PMKAppCountMap& appCountsAtHourOfDay(quint64 hour) const;

    // The largest hourly total; worked out on the first call and kept.
    quint64 highestTotal() const;
    quint64 findHighestTotal() const;

private:
    static constexpr quint64 notComputed = std::numeric_limits<quint64>::max();

    mutable quint64 highestTotal_ = notComputed;
    quint64 total_;
    PMKDayFragments<quint64> distributedTotals_;
    PMKDayFragments<PMKAppCountMap> distributedAppCounts_;
    PMKAppCounts appCounts_;
};
