#pragma once

#include "Penmark/Engine/Applications/PMKApplications.h"

#include <memory>

// Knows which application is in front and which are running.
// Main thread only.
class PMKKnowsRunningApplications {
public:
    virtual ~PMKKnowsRunningApplications() = default;
    // nullptr when there is none.
    virtual PMKApplicationRef frontmostApplication() const = 0;
    virtual std::shared_ptr<PMKApplications> runningApplications() const = 0;
};
