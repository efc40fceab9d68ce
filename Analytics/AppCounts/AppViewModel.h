#pragma once

#include "Analytics/Values/AppID.h"
#include "Analytics/Values/Icon.h"

#include <cstdint>

namespace Analytics {

// One row of the application table. Main thread only (a plain value).
struct AppViewModel {
    AppID appID;
    QString name;
    Icon icon;
    std::int64_t count = 0;
    bool isEnabled = true;
};

} // namespace Analytics
