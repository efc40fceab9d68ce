#pragma once

#include "Penmark/Shell/DayData/PMKAppCountFactory.h"
#include "Penmark/Shell/DayData/PMKDayCountData.h"

// Builds the day data from applications' scores. A builder is used again after reset(). Main thread only.
class PMKDayCountDataBuilder {
public:
    using Scores = PMKAppCountFactory::Scores;

    PMKDayCountDataBuilder() { reset(); }
    static PMKDayCountDataBuilder builder() { return {}; }

    // 24 empty hours and no rows.
    void reset();

    // One row per scored application, and one with 0 words for each fill-up application without a score.
    void setAppCountsToApplicationScores(const Scores& scores,
                                         const std::vector<PMKApplicationRef>& fillUp = {});
    // Enters every scored application in all 24 hours.
    void setDayFragmentsToApplicationScores(const Scores& scores);
    void setFragments(const QList<quint64>& counts, const PMKApplicationRef& application);
    void setCount(quint64 count, const PMKApplicationRef& application, quint64 hour);

    const QList<PMKAppCountMap>& dayFragments() const { return dayFragments_; }
    const PMKAppCounts& appCounts() const { return appCounts_; }

    std::shared_ptr<PMKDayCountData> build() const;
    // The sum of the hour's numbers, held at the largest number rather than wrapping.
    static quint64 summarizeCounts(const PMKAppCountMap& counts);

private:
    QList<PMKAppCountMap> dayFragments_;
    PMKAppCounts appCounts_;
};
