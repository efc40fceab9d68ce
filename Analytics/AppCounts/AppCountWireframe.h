#pragma once

#include "Analytics/AppCounts/AppCountInteractor.h"
#include "Analytics/AppCounts/AppCountPresenter.h"
#include "Analytics/AppCounts/AppEventSource.h"
#include "Analytics/State/ModuleStore.h"

#include <memory>
#include <optional>

namespace Analytics {

// Connects the application table to a window's store. Main thread only.
class AppCountWireframe {
public:
    AppCountWireframe(AppCountRepository& dataSource, ErrorHandler errorHandler, AppCountPresenter presenter)
        : dataSource_(dataSource), errorHandler_(std::move(errorHandler)), presenter_(std::move(presenter)) {}

    void connect(const std::shared_ptr<ModuleStore>& store, AppEventSource& view);

private:
    struct Wiring {
        std::unique_ptr<AppCountInteractor> interactor;
        StoreSubscription interactorSubscription;
        StoreSubscription presenterSubscription;
    };

    AppCountRepository& dataSource_;
    ErrorHandler errorHandler_;
    AppCountPresenter presenter_;
    std::optional<Wiring> wiring_;
};

} // namespace Analytics
