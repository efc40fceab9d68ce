#include "MonitorVendor.h"

#include "Monitoring/Services/Updating/FileMonitorFactory.h"

namespace Monitoring {

MonitorVendor::MonitorVendor(std::shared_ptr<const FileHandleDealer> fileHandleDealer)
    : fileHandleDealer_(std::move(fileHandleDealer)) {}

MonitorVendor::~MonitorVendor() = default;

std::shared_ptr<FileMonitorType> MonitorVendor::monitorForFileWithInfo(const FileInfo& fileInfo) const {
    auto handle = fileHandleDealer_->fileHandle(fileInfo);
    if (!handle) {
        return nullptr;
    }
    return createFileMonitorForHandle(handle);
}

} // namespace Monitoring
