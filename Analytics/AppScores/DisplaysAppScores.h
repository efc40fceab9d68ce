#pragma once

#include "Analytics/AppScores/AppScoresViewModel.h"

namespace Analytics {

// Draws the chart of daily totals. Main thread only (the presenter calls it from the window's store).
class DisplaysAppScores {
public:
    virtual ~DisplaysAppScores() = default;
    virtual void displayAppScores(const AppScoresViewModel& viewModel) = 0;
};

} // namespace Analytics
