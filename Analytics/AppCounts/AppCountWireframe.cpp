#include "Analytics/AppCounts/AppCountWireframe.h"

namespace Analytics {

void AppCountWireframe::connect(const std::shared_ptr<ModuleStore>& store, AppEventSource& view) {
    std::weak_ptr<ModuleStore> weakStore = store;
    auto interactor = std::make_unique<AppCountInteractor>(
        [weakStore](const AppIDUnique<AppCount>& counts) {
            if (auto s = weakStore.lock()) {
                s->dispatch(Events::ReplacingAppCounts{counts});
            }
        },
        errorHandler_, dataSource_);
    Wiring wiring;
    wiring.interactor = std::move(interactor);
    auto* rawInteractor = wiring.interactor.get();
    wiring.interactorSubscription = store->subscribe<ModuleState::Request>(
        [](const ModuleState& s) { return s.request; },
        [rawInteractor](const ModuleState::Request& r) { rawInteractor->receive(r); });
    wiring.presenterSubscription = store->subscribe<AppCountPresenter::Substate>(
        [](const ModuleState& s) {
            return AppCountPresenter::Substate{s.appCounts, s.ignoredApps};
        },
        [this](const AppCountPresenter::Substate& s) { presenter_.receive(s); });
    wiring_ = std::move(wiring);
    view.setDidChangeAppEnablement([store](const AppID& id, bool enabled) {
        if (enabled) {
            store->dispatch(Events::UnignoringApp{id});
        } else {
            store->dispatch(Events::IgnoringApp{id});
        }
    });
}

} // namespace Analytics
