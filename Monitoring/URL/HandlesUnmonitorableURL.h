#pragma once

#include "Monitoring/URL/URLInfo.h"

namespace Monitoring {

// Told about a file that was found but can no longer be monitored (a folder now, or no strategy).
// Shared: the service locator, the refresh and the units of work it starts hold the one handler.
// Called on the store thread (by the refresh); implementations lock what they keep.
class MONITORING_EXPORT HandlesUnmonitorableURL {
public:
    virtual ~HandlesUnmonitorableURL() = default;
    virtual void handleUnmonitorableURLInfo(const URLInfo& urlInfo) = 0;
};

} // namespace Monitoring
