#include "Analytics/AppScores/AppScoresPresenter.h"

#include "Analytics/Values/DayDateRange.h"

namespace Analytics {

std::optional<AppScoresViewModel> AppScoresPresenter::viewModel(const RangedAppScores& scores) const {
    const auto start = startOfDay(scores.dayRange.lowerBound(), calendar_);
    if (!start) {
        return std::nullopt;
    }
    AppScoresViewModel model{*start, {}};
    if (scores.noDayCounts) {
        return model;
    }
    if (const auto range = DayDateRange::make(scores.dayRange, calendar_)) {
        auto iterator = range->makeIterator();
        while (const auto pair = iterator.next()) {
            model.data.push_back(
                {static_cast<double>(start->secsTo(pair->date)), scores.total(pair->day), pair->day});
        }
    }
    return model;
}

void AppScoresPresenter::receive(const std::optional<RangedAppScores>& scores) {
    if (!scores) {
        return;
    }
    if (const auto model = viewModel(*scores)) {
        view_.displayAppScores(*model);
    }
}

} // namespace Analytics
