#pragma once

#include "Analytics/AppScores/AppScoresInteractor.h"
#include "Analytics/AppScores/AppScoresPresenter.h"
#include "Analytics/State/ModuleStore.h"

#include <memory>
#include <optional>

namespace Analytics {

// Connects the chart to a window's store. Main thread only.
class AppScoresWireframe {
public:
    AppScoresWireframe(AppScoresRepository& dataSource, ErrorHandler errorHandler,
                       AppScoresPresenter presenter)
        : dataSource_(dataSource), errorHandler_(std::move(errorHandler)), presenter_(std::move(presenter)) {}

    void connect(const std::shared_ptr<ModuleStore>& store);

private:
    struct Wiring {
        std::unique_ptr<AppScoresInteractor> interactor;
        StoreSubscription interactorSubscription;
        StoreSubscription presenterSubscription;
    };

    AppScoresRepository& dataSource_;
    ErrorHandler errorHandler_;
    AppScoresPresenter presenter_;
    std::optional<Wiring> wiring_;
};

} // namespace Analytics
