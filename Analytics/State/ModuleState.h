#pragma once

#include "Analytics/Values/AppCount.h"
#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/RangedAppScores.h"
#include "Analytics/Values/RepositoryError.h"

#include <optional>
#include <variant>

namespace Analytics {

enum class AppSorting { byName };

// The state of one statistics window. Main thread only (a plain value).
struct ModuleState {
    // A new range has been asked for.
    struct Pending {
        DayRange range;
        bool operator==(const Pending&) const = default;
    };
    // The range has been taken over into dayRange.
    struct Completed {
        DayRange range;
        bool operator==(const Completed&) const = default;
    };
    using Request = std::variant<Pending, Completed>;

    Request request;
    // The range whose request was completed last (what the date control shows).
    DayRange dayRange;
    AppSorting appSorting = AppSorting::byName;
    // The applications unticked in the table.
    AppIDSet ignoredApps;
    AppIDUnique<AppCount> appCounts;
    // Absent until the first scores arrive.
    std::optional<RangedAppScores> rangedAppScores;

    // The state of a window opened on the range: the range pending, nothing fetched yet.
    static ModuleState initial(const DayRange& range) { return {Pending{range}, range, {}, {}, {}, {}}; }

    bool operator==(const ModuleState&) const = default;
};

inline const DayRange& requestedRange(const ModuleState::Request& request) {
    return std::visit([](const auto& r) -> const DayRange& { return r.range; }, request);
}
inline bool isPending(const ModuleState::Request& request) {
    return std::holds_alternative<ModuleState::Pending>(request);
}

} // namespace Analytics
