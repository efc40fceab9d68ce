#pragma once

#include "Analytics/AppCounts/AppViewModel.h"

#include <vector>

namespace Analytics {

// Shows the application table. Main thread only (the presenter calls it from the window's store).
class DisplaysAppCounts {
public:
    virtual ~DisplaysAppCounts() = default;
    virtual void displayAppViewModels(const std::vector<AppViewModel>& appViewModels) = 0;
};

} // namespace Analytics
