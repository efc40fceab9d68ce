#include "Analytics/State/ModuleStore.h"

namespace Analytics {

namespace {
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;
} // namespace

ModuleState reduceModuleState(const Event& action, const ModuleState& state) {
    ModuleState next = state;
    std::visit(
        Overloaded{
            [&](const Events::IgnoringApp& e) { next.ignoredApps.insert(e.appID); },
            [&](const Events::UnignoringApp& e) { next.ignoredApps.erase(e.appID); },
            [&](const Events::ChangingDayRange& e) { next.request = ModuleState::Pending{e.range}; },
            [&](const Events::CompleteRequestedDayRange& e) {
                next.request = ModuleState::Completed{e.range};
                next.dayRange = e.range;
            },
            [&](const Events::ReplacingAppCounts& e) { next.appCounts = e.appCounts; },
            [&](const Events::ReplacingRangedAppScores& e) { next.rangedAppScores = e.rangedAppScores; },
        },
        action);
    return next;
}

ModuleStore::Dispatch completeRequestMiddleware(ModuleStore::Dispatch dispatch, ModuleStore::Dispatch next) {
    return [dispatch = std::move(dispatch), next = std::move(next)](const Event& action) {
        next(action);
        if (const auto* change = std::get_if<Events::ChangingDayRange>(&action)) {
            dispatch(Events::CompleteRequestedDayRange{change->range});
        }
    };
}

std::shared_ptr<ModuleStore> makeModuleStore(const DayRange& range) {
    return std::make_shared<ModuleStore>(reduceModuleState, ModuleState::initial(range),
                                         std::vector<ModuleStore::Middleware>{completeRequestMiddleware});
}

} // namespace Analytics
