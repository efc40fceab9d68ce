#pragma once

#include "Analytics/AppScores/DisplaysAppScores.h"
#include "Analytics/Values/RangedAppScores.h"

#include <optional>

namespace Analytics {

// Turns the fetched scores into the chart's points. Main thread only.
class AppScoresPresenter {
public:
    AppScoresPresenter(MBXCalendar calendar, DisplaysAppScores& view)
        : calendar_(std::move(calendar)), view_(view) {}

    void receive(const std::optional<RangedAppScores>& scores);
    // Nothing when the range's first day has no start in the calendar.
    std::optional<AppScoresViewModel> viewModel(const RangedAppScores& scores) const;

private:
    MBXCalendar calendar_;
    DisplaysAppScores& view_;
};

} // namespace Analytics
