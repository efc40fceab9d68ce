#pragma once

#include "Analytics/Aggregates/AggregatesPresenter.h"
#include "Analytics/State/ModuleStore.h"

#include <memory>

namespace Analytics {

// Connects the aggregates to a window's store. Main thread only.
class AggregatesWireframe {
public:
    explicit AggregatesWireframe(AggregatesPresenter presenter) : presenter_(std::move(presenter)) {}

    void connect(ModuleStore& store) {
        subscription_ = store.subscribe<std::optional<RangedAppScores>>(
            [](const ModuleState& s) { return s.rangedAppScores; },
            [this](const std::optional<RangedAppScores>& s) { presenter_.receive(s); });
    }

private:
    AggregatesPresenter presenter_;
    StoreSubscription subscription_;
};

} // namespace Analytics
