#include "FileMonitorFactory.h"

#include "Monitoring/Services/Updating/ManualUpdatingFileMonitor.h"

#include <mutex>

namespace Monitoring {

namespace {

std::mutex blockMutex;
CreateFileMonitorBlock createFileMonitorBlock = defaultCreateFileMonitorBlock;

} // namespace

std::shared_ptr<FileMonitorType> defaultCreateFileMonitorBlock(const std::shared_ptr<FileHandle>& handle) {
    return std::make_shared<ManualUpdatingFileMonitor>(handle);
}

void setCreateFileMonitorBlock(CreateFileMonitorBlock block) {
    std::lock_guard lock(blockMutex);
    createFileMonitorBlock = block ? std::move(block) : CreateFileMonitorBlock(defaultCreateFileMonitorBlock);
}

std::shared_ptr<FileMonitorType> createFileMonitorForHandle(const std::shared_ptr<FileHandle>& handle) {
    CreateFileMonitorBlock block;
    {
        std::lock_guard lock(blockMutex);
        block = createFileMonitorBlock;
    }
    return block(handle);
}

} // namespace Monitoring
