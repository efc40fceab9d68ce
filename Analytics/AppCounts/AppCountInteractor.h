#pragma once

#include "Analytics/State/Interactor.h"
#include "Analytics/State/ModuleState.h"
#include "Analytics/Values/AppCountRepository.h"

namespace Analytics {

// Fetches the applications' counts when a range becomes pending. Main thread only.
class AppCountInteractor : public Interactor<AppIDUnique<AppCount>> {
public:
    AppCountInteractor(OutputPort outputPort, ErrorPort errorPort, AppCountRepository& dataSource)
        : Interactor(std::move(outputPort), std::move(errorPort)), dataSource_(dataSource) {}

    void receive(const ModuleState::Request& request);

private:
    AppCountRepository& dataSource_;
};

} // namespace Analytics
