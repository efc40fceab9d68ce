#pragma once

#include "Monitoring/File/FileHandle.h"
#include "Monitoring/Services/FileMonitorType.h"

#include <functional>
#include <memory>

namespace Monitoring {

// Makes the monitor of a file handle. The process-wide block can be replaced (for instance by a monitor
// that watches the file system); it starts as defaultCreateFileMonitorBlock.
// Any thread; the block is read and replaced whole under a lock.
using CreateFileMonitorBlock =
    std::function<std::shared_ptr<FileMonitorType>(const std::shared_ptr<FileHandle>&)>;

// Answers a new ManualUpdatingFileMonitor.
MONITORING_EXPORT std::shared_ptr<FileMonitorType>
defaultCreateFileMonitorBlock(const std::shared_ptr<FileHandle>& handle);
MONITORING_EXPORT void setCreateFileMonitorBlock(CreateFileMonitorBlock block);
MONITORING_EXPORT std::shared_ptr<FileMonitorType>
createFileMonitorForHandle(const std::shared_ptr<FileHandle>& handle);

} // namespace Monitoring
