#pragma once

#include "Analytics/Values/AppID.h"

#include <functional>

namespace Analytics {

// Reports the ticking (enabled) and unticking of an application in the table. Main thread only.
class AppEventSource {
public:
    using DidChangeAppEnablement = std::function<void(const AppID& appID, bool enabled)>;
    virtual ~AppEventSource() = default;
    virtual void setDidChangeAppEnablement(DidChangeAppEnablement handler) = 0;
};

} // namespace Analytics
