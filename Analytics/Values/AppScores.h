#pragma once

#include "Analytics/Values/AppID.h"
#include "Analytics/Values/Day.h"

#include <cstdint>
#include <unordered_map>

namespace Analytics {

// One application's words per day; a day without words may have no entry. Main thread only (a value).
struct AppScores {
    AppID appID;
    std::unordered_map<Day, std::int64_t> scores;

    const AppID& id() const { return appID; }
    // The day's words, 0 without an entry.
    std::int64_t sum(const Day& day) const {
        const auto it = scores.find(day);
        return it == scores.end() ? 0 : it->second;
    }
    bool operator==(const AppScores&) const = default;
};

} // namespace Analytics
