#pragma once

#include "Monitoring/File/FileHandleDealer.h"
#include "Monitoring/Services/FileMonitorType.h"

#include <memory>

namespace Monitoring {

// Makes the monitor of a file that can be monitored; nullptr for any other.
// Any thread: keeps only its dealer; the monitor repository calls it on the store thread.
class MONITORING_EXPORT MonitorVendor {
public:
    explicit MonitorVendor(std::shared_ptr<const FileHandleDealer> fileHandleDealer);
    virtual ~MonitorVendor();

    virtual std::shared_ptr<FileMonitorType> monitorForFileWithInfo(const FileInfo& fileInfo) const;

private:
    std::shared_ptr<const FileHandleDealer> fileHandleDealer_;
};

} // namespace Monitoring
