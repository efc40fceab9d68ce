#pragma once

#include "Monitoring/File/FileHandle.h"
#include "Monitoring/Services/FileMonitorType.h"

#include <functional>
#include <memory>

namespace Monitoring {

class DomainEventPublisher;

// Makes the monitor of a file handle. The monitor vendor is given one at construction (for instance one
// whose monitors watch the file system); the program gives it manualUpdatingFileMonitors.
// Any thread; a block must be callable from any thread (the vendor calls it on the store thread).
using CreateFileMonitorBlock = std::function<std::shared_ptr<FileMonitorType>(std::shared_ptr<FileHandle>)>;

// A block that answers a new ManualUpdatingFileMonitor, which publishes through the publisher.
MONITORING_EXPORT CreateFileMonitorBlock
manualUpdatingFileMonitors(std::shared_ptr<DomainEventPublisher> eventPublisher);

} // namespace Monitoring
