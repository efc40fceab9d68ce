#include "Analytics/AppCounts/AppCountInteractor.h"

namespace Analytics {

void AppCountInteractor::receive(const ModuleState::Request& request) {
    if (const auto* pending = std::get_if<ModuleState::Pending>(&request)) {
        dataSource_.fetchAppCounts(pending->range,
                                   [this](const RepositoryResult<AppIDUnique<AppCount>>& r) { deliver(r); });
    }
}

} // namespace Analytics
