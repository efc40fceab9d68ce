#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Applications/PMKApplicationId.h"

// Finds a stored application by its identifier (the watch list's repository is one).
// Main thread only.
class PMKFindsApplications {
public:
    virtual ~PMKFindsApplications() = default;
    // nullptr when there is no such application or it cannot be rebuilt.
    virtual PMKApplicationRef findById(const PMKApplicationId& applicationId) = 0;
};
