#pragma once

#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/AppScores.h"
#include "Analytics/Values/DayRange.h"
#include "Analytics/Values/RepositoryError.h"

#include <functional>

namespace Analytics {

// Gives each application's words per day over a range of days. Main thread only.
class AppScoresRepository {
public:
    using Completion = std::function<void(const RepositoryResult<AppIDUnique<AppScores>>&)>;
    virtual ~AppScoresRepository() = default;
    virtual void fetchAppScores(const DayRange& dayRange, const AppIDSet& ignoredApps,
                                const Completion& completion) = 0;
};

} // namespace Analytics
