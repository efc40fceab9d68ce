#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"

#include <limits>

namespace {

quint64 saturatingSum(quint64 a, quint64 b) {
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max() : a + b;
}

} // namespace

void PMKDayCountDataBuilder::reset() {
    dayFragments_ = QList<PMKAppCountMap>(PMKDayFragmentIndex::fragmentCount);
    appCounts_.clear();
}

void PMKDayCountDataBuilder::setAppCountsToApplicationScores(const Scores& scores,
                                                             const std::vector<PMKApplicationRef>& fillUp) {
    appCounts_ = PMKAppCountFactory::appCountsFromApplicationScores(scores, fillUp);
}

void PMKDayCountDataBuilder::setDayFragmentsToApplicationScores(const Scores& scores) {
    for (const auto& score : scores) {
        if (score && score->application() && score->wordCount()) {
            setFragments(score->wordCount()->integerValueFragments(), score->application());
        }
    }
}

void PMKDayCountDataBuilder::setFragments(const QList<quint64>& counts,
                                          const PMKApplicationRef& application) {
    for (qsizetype hour = 0; hour < counts.size(); ++hour) {
        setCount(counts.at(hour), application, static_cast<quint64>(hour));
    }
}

void PMKDayCountDataBuilder::setCount(quint64 count, const PMKApplicationRef& application, quint64 hour) {
    const PMKDayFragmentIndex index(hour);
    dayFragments_[static_cast<qsizetype>(index.index())].insert_or_assign(application, count);
}

std::shared_ptr<PMKDayCountData> PMKDayCountDataBuilder::build() const {
    QList<quint64> totals;
    totals.reserve(dayFragments_.size());
    quint64 total = 0;
    for (const auto& hour : dayFragments_) {
        totals.append(summarizeCounts(hour));
        total = saturatingSum(total, totals.back());
    }
    return PMKDayCountData::dayCountDataWithTotal(total, std::move(totals), dayFragments_, appCounts_);
}

quint64 PMKDayCountDataBuilder::summarizeCounts(const PMKAppCountMap& counts) {
    quint64 sum = 0;
    for (const auto& [application, count] : counts) {
        sum = saturatingSum(sum, count);
    }
    return sum;
}
