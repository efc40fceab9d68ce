#pragma once

#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/AppScores.h"
#include "Analytics/Values/DayRange.h"
#include "Analytics/Values/RepositoryError.h"

#include <functional>
#include <optional>

namespace Analytics {

// Gives each application's words per day over a range of days. The completion is called on the main
// thread, at once or later (a long range is read on another thread); a repository may drop the answer
// to a request that a later one overtook. Main thread only.
class AppScoresRepository {
public:
    using Completion = std::function<void(const RepositoryResult<AppIDUnique<AppScores>>&)>;
    virtual ~AppScoresRepository() = default;
    virtual void fetchAppScores(const DayRange& dayRange, const AppIDSet& ignoredApps,
                                const Completion& completion) = 0;
    // The days of the range that count in the figures and the chart: those that have passed (today
    // included) and do not come before the first stored day; nothing when none of them does. By default
    // the whole range.
    virtual std::optional<DayRange> countedDays(const DayRange& dayRange) { return dayRange; }
};

} // namespace Analytics
