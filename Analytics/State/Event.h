#pragma once

#include "Analytics/State/ModuleState.h"

#include <variant>

namespace Analytics {

// The actions of a statistics window's store. Main thread only (plain values).
namespace Events {
struct IgnoringApp {
    AppID appID;
};
struct UnignoringApp {
    AppID appID;
};
struct ChangingDayRange {
    DayRange range;
};
struct CompleteRequestedDayRange {
    DayRange range;
};
struct ReplacingAppCounts {
    AppIDUnique<AppCount> appCounts;
};
struct ReplacingRangedAppScores {
    RangedAppScores rangedAppScores;
};
} // namespace Events

using Event = std::variant<Events::IgnoringApp, Events::UnignoringApp, Events::ChangingDayRange,
                           Events::CompleteRequestedDayRange, Events::ReplacingAppCounts,
                           Events::ReplacingRangedAppScores>;

} // namespace Analytics
