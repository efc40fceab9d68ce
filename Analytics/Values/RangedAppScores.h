#pragma once

#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/AppScores.h"
#include "Analytics/Values/DayRange.h"

namespace Analytics {

// The scores of every application that is not ignored, for the range that was asked for.
// Main thread only (a plain value).
struct RangedAppScores {
    // The days that count (Analytics::AppScoresRepository::countedDays): the range asked for, less the
    // days still to come and those before the first stored day.
    DayRange dayRange;
    AppIDUnique<AppScores> appScores;
    // Set when no day of the range asked for counts (dayRange is then that range, with no scores).
    bool noDayCounts = false;

    // The words of all its applications on the day.
    std::int64_t total(const Day& day) const {
        std::int64_t sum = 0;
        for (const auto& [id, scores] : appScores.elements()) {
            sum += scores.sum(day);
        }
        return sum;
    }
    bool operator==(const RangedAppScores&) const = default;
};

} // namespace Analytics
