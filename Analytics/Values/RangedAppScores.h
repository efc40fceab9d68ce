#pragma once

#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/AppScores.h"
#include "Analytics/Values/DayRange.h"

namespace Analytics {

// The scores of every application that is not ignored, for the range that was asked for.
// Main thread only (a plain value).
struct RangedAppScores {
    DayRange dayRange;
    AppIDUnique<AppScores> appScores;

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
