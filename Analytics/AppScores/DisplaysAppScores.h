#pragma once

#include "Analytics/AppScores/AppScoresViewModel.h"

namespace Analytics {

// Draws the chart of daily totals.
class DisplaysAppScores {
public:
    virtual ~DisplaysAppScores() = default;
    virtual void displayAppScores(const AppScoresViewModel& viewModel) = 0;
};

} // namespace Analytics
