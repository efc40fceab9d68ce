#pragma once

#include "Analytics/AppCounts/AppCountSorter.h"
#include "Analytics/AppCounts/DisplaysAppCounts.h"

namespace Analytics {

// Shows the fetched counts as table rows, sorted, each ticked unless ignored. Main thread only.
class AppCountPresenter {
public:
    struct Substate {
        AppIDUnique<AppCount> appCounts;
        AppIDSet ignoredApps;
        bool operator==(const Substate&) const = default;
    };

    AppCountPresenter(DisplaysAppCounts& view, AppCountSorter sorter)
        : view_(view), sorter_(std::move(sorter)) {}

    void receive(const Substate& substate);
    std::vector<AppViewModel> viewModels(const Substate& substate) const;

private:
    DisplaysAppCounts& view_;
    AppCountSorter sorter_;
};

} // namespace Analytics
