#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/LocalURL.h"

namespace Monitoring {

// A monitored file while the program runs.
// Shared: made by a replaceable block (CreateFileMonitorBlock), which may keep its monitors as well.
// Used on the store thread: the monitor repository makes monitors there and the refresh tells them of
// changes.
class MONITORING_EXPORT FileMonitorType {
public:
    virtual ~FileMonitorType() = default;
    virtual FileID fileID() const = 0;
    virtual LocalURL currentFileURL() const = 0;
    // Tells the rest of the system that the file's contents may have changed.
    virtual void fileChanged() = 0;
};

} // namespace Monitoring
