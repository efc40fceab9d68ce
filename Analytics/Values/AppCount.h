#pragma once

#include "Analytics/Values/App.h"

#include <cstdint>

namespace Analytics {

// The words written in one application over a requested range. Main thread only (a plain value).
struct AppCount {
    App app;
    std::int64_t count = 0;

    const AppID& id() const { return app.appID; }
    bool operator==(const AppCount&) const = default;
};

} // namespace Analytics
