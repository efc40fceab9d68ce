#include "MonitorVendor.h"

namespace Monitoring {

MonitorVendor::MonitorVendor(std::shared_ptr<const FileHandleDealer> fileHandleDealer,
                             CreateFileMonitorBlock createFileMonitor)
    : fileHandleDealer_(std::move(fileHandleDealer)), createFileMonitor_(std::move(createFileMonitor)) {}

MonitorVendor::~MonitorVendor() = default;

std::shared_ptr<FileMonitorType> MonitorVendor::monitorForFileWithInfo(const FileInfo& fileInfo) const {
    auto handle = fileHandleDealer_->fileHandle(fileInfo);
    if (!handle) {
        return nullptr;
    }
    return createFileMonitor_(std::move(handle));
}

} // namespace Monitoring
