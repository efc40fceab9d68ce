#pragma once

#include "Platform/Defaults/PenmarkSettings.h"

// Whether to ask before an application and its recorded days are removed (on unless turned off).
// Main thread only.
class AppDataRemovalPermission {
public:
    explicit AppDataRemovalPermission(PenmarkSettings settings) : settings_(std::move(settings)) {}

    bool asksForConfirmation() const;
    void setAsksForConfirmation(bool asks);

private:
    PenmarkSettings settings_;
};
