#include "Analytics/AppScores/AppScoresWireframe.h"

namespace Analytics {

void AppScoresWireframe::connect(const std::shared_ptr<ModuleStore>& store) {
    std::weak_ptr<ModuleStore> weakStore = store;
    Wiring wiring;
    wiring.interactor = std::make_unique<AppScoresInteractor>(
        [weakStore](const RangedAppScores& scores) {
            if (auto s = weakStore.lock()) {
                s->dispatch(Events::ReplacingRangedAppScores{scores});
            }
        },
        errorHandler_, dataSource_);
    auto* interactor = wiring.interactor.get();
    using Substate = AppScoresInteractor::Substate;
    wiring.interactorSubscription = store->subscribe<Substate>(
        [](const ModuleState& s) {
            return Substate{s.request, s.ignoredApps};
        },
        &AppScoresInteractor::isRepeatedScoresRequest,
        [interactor](const Substate& s) { interactor->receive(s); });
    wiring.presenterSubscription = store->subscribe<std::optional<RangedAppScores>>(
        [](const ModuleState& s) { return s.rangedAppScores; },
        [this](const std::optional<RangedAppScores>& s) { presenter_.receive(s); });
    wiring_ = std::move(wiring);
}

} // namespace Analytics
