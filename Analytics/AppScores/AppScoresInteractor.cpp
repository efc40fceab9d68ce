#include "Analytics/AppScores/AppScoresInteractor.h"

#include <algorithm>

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
    // The answer may come later, from the repository's reading of the records: it keeps what it needs.
    dataSource_.fetchAppScores(
        range, ignored, [this, range, ignored](const RepositoryResult<AppIDUnique<AppScores>>& result) {
            const auto* fetched = std::get_if<AppIDUnique<AppScores>>(&result);
            if (!fetched) {
                errorPort()(std::get<RepositoryError>(result));
                return;
            }
            const bool anyIgnored =
                std::any_of(fetched->elements().begin(), fetched->elements().end(),
                            [&](const auto& element) { return ignored.contains(element.first); });
            if (!anyIgnored) {
                // The fetched scores as they are: they are shared, never copied.
                outputPort()(RangedAppScores{range, *fetched});
                return;
            }
            std::vector<AppScores> kept;
            kept.reserve(fetched->count());
            for (const auto& [id, scores] : fetched->elements()) {
                if (!ignored.contains(id)) {
                    kept.push_back(scores);
                }
            }
            outputPort()(RangedAppScores{range, AppIDUnique<AppScores>(std::move(kept))});
        });
}

} // namespace Analytics
