#include "Analytics/AppScores/AppScoresInteractor.h"

namespace Analytics {

bool AppScoresInteractor::isRepeatedScoresRequest(const Substate& old, const Substate& next) {
    if (!isPending(old.request) && isPending(next.request)) {
        return false;
    }
    return requestedRange(old.request) == requestedRange(next.request) && old.ignoredApps == next.ignoredApps;
}

void AppScoresInteractor::receive(const Substate& substate) {
    const DayRange requested = requestedRange(substate.request);
    const AppIDSet ignored = substate.ignoredApps;
    // Days still to come, and days before anything was stored, are no days of no words.
    const std::optional<DayRange> counted = dataSource_.countedDays(requested);
    if (!counted) {
        outputPort()(RangedAppScores{requested, AppIDUnique<AppScores>(), true});
        return;
    }
    const DayRange range = *counted;
    dataSource_.fetchAppScores(range, ignored, [&](const RepositoryResult<AppIDUnique<AppScores>>& result) {
        const auto* fetched = std::get_if<AppIDUnique<AppScores>>(&result);
        if (!fetched) {
            errorPort()(std::get<RepositoryError>(result));
            return;
        }
        std::vector<AppScores> kept;
        kept.reserve(fetched->count());
        for (const auto& [id, scores] : fetched->elements()) {
            if (!ignored.contains(id)) {
                kept.push_back(scores);
            }
        }
        outputPort()(RangedAppScores{range, AppIDUnique<AppScores>(kept)});
    });
}

} // namespace Analytics
