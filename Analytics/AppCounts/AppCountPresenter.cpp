#include "Analytics/AppCounts/AppCountPresenter.h"

namespace Analytics {

std::vector<AppViewModel> AppCountPresenter::viewModels(const Substate& substate) const {
    std::vector<AppViewModel> rows;
    for (const AppCount& count : sorter_.sort(substate.appCounts.values())) {
        rows.push_back({count.app.appID, count.app.name, count.app.icon, count.count,
                        !substate.ignoredApps.contains(count.app.appID)});
    }
    return rows;
}

void AppCountPresenter::receive(const Substate& substate) {
    view_.displayAppViewModels(viewModels(substate));
}

} // namespace Analytics
