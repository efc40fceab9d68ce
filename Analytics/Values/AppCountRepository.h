#pragma once

#include "Analytics/Values/AppCount.h"
#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/DayRange.h"
#include "Analytics/Values/RepositoryError.h"

#include <functional>

namespace Analytics {

// Gives the words of each application over a range of days. The completion is called on the main thread,
// at once or later (a long range is read on another thread); a repository may drop the answer to a
// request that a later one overtook. Main thread only.
class AppCountRepository {
public:
    using Completion = std::function<void(const RepositoryResult<AppIDUnique<AppCount>>&)>;
    virtual ~AppCountRepository() = default;
    virtual void fetchAppCounts(const DayRange& dayRange, const Completion& completion) = 0;
};

} // namespace Analytics
