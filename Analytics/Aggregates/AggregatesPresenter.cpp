#include "Analytics/Aggregates/AggregatesPresenter.h"

#include "Analytics/Values/DayDateRange.h"
#include "Platform/LocaleDates/LocaleDates.h"

#include <algorithm>

namespace Analytics {

std::int64_t AggregatesPresenter::dayCount(const DayRange& range) const {
    const auto first = range.lowerBound().date();
    const auto last = range.upperBound().date();
    if (!first || !last || !startOfDay(range.lowerBound(), calendar_) ||
        !startOfDay(range.upperBound(), calendar_)) {
        return 0;
    }
    return first->daysTo(*last) + 1;
}

QString AggregatesPresenter::formatted(const QDateTime& date) const {
    return LocaleDates::format(calendar_.date(date), LocaleDates::Form::dayMonthAndYear, locale_);
}

AggregateTexts AggregatesPresenter::texts(const RangedAppScores& scores) const {
    const std::int64_t days = scores.noDayCounts ? 0 : dayCount(scores.dayRange);
    std::int64_t total = 0;
    for (const auto& [id, appScores] : scores.appScores.elements()) {
        for (const auto& [day, count] : appScores.scores) {
            total += count;
        }
    }
    // No day to divide by gives an average of nothing, not a fault.
    const std::int64_t average = days > 0 ? total / days : 0;

    std::vector<Performance> performances;
    // Without any words stored in the range, no day is the best or the worst.
    const auto range =
        scores.appScores.elements().empty() ? std::nullopt : DayDateRange::make(scores.dayRange, calendar_);
    if (range) {
        auto iterator = range->makeIterator();
        while (const auto pair = iterator.next()) {
            performances.push_back({scores.total(pair->day), pair->date});
        }
    }
    std::stable_sort(performances.begin(), performances.end(),
                     [](const Performance& a, const Performance& b) { return a.sum < b.sum; });

    AggregateTexts texts{locale_.toString(days),
                         locale_.toString(total),
                         locale_.toString(average),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0"),
                         QString()};
    if (!performances.empty()) {
        texts.highestPerformanceValue = locale_.toString(performances.back().sum);
        texts.highestPerformanceDate = formatted(performances.back().date);
        texts.lowestPerformanceValue = locale_.toString(performances.front().sum);
        texts.lowestPerformanceDate = formatted(performances.front().date);
    }
    return texts;
}

void AggregatesPresenter::receive(const std::optional<RangedAppScores>& scores) {
    if (scores) {
        view_.displayAggregates(texts(*scores));
    }
}

} // namespace Analytics
