#pragma once

#include "Analytics/State/Interactor.h"
#include "Analytics/State/ModuleState.h"
#include "Analytics/Values/AppScoresRepository.h"

namespace Analytics {

// Fetches the scores of the requested range, leaving out the ignored applications. Main thread only.
class AppScoresInteractor : public Interactor<RangedAppScores> {
public:
    struct Substate {
        ModuleState::Request request;
        AppIDSet ignoredApps;
        bool operator==(const Substate&) const = default;
    };

    AppScoresInteractor(OutputPort outputPort, ErrorPort errorPort, AppScoresRepository& dataSource)
        : Interactor(std::move(outputPort), std::move(errorPort)), dataSource_(dataSource) {}

    // True when a delivery would fetch what was fetched already: a completed request followed by a pending
    // one always fetches; otherwise equal ranges (pending or completed alike) and equal ignored sets skip.
    static bool isRepeatedScoresRequest(const Substate& old, const Substate& next);

    void receive(const Substate& substate);

private:
    AppScoresRepository& dataSource_;
};

} // namespace Analytics
