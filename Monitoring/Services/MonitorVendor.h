#pragma once

#include "Monitoring/File/FileHandleDealer.h"
#include "Monitoring/Services/FileMonitorType.h"
#include "Monitoring/Services/Updating/FileMonitorFactory.h"

#include <memory>

namespace Monitoring {

// Makes the monitor of a file that can be monitored; nullptr for any other.
// Shared: the monitoring service, the service locator and the monitor repositories use the one vendor.
// Any thread: keeps only its dealer; the monitor repository calls it on the store thread.
class MONITORING_EXPORT MonitorVendor {
public:
    // `createFileMonitor` makes the monitor of each handle the dealer hands out.
    MonitorVendor(std::shared_ptr<const FileHandleDealer> fileHandleDealer,
                  CreateFileMonitorBlock createFileMonitor);
    virtual ~MonitorVendor();

    virtual std::shared_ptr<FileMonitorType> monitorForFileWithInfo(const FileInfo& fileInfo) const;

private:
    // Shared with the bookmark converter, which hands out handles from the same dealer.
    std::shared_ptr<const FileHandleDealer> fileHandleDealer_;
    CreateFileMonitorBlock createFileMonitor_;
};

} // namespace Monitoring
