#include "FileMonitorFactory.h"

#include "Monitoring/Services/Updating/ManualUpdatingFileMonitor.h"

namespace Monitoring {

CreateFileMonitorBlock manualUpdatingFileMonitors(std::shared_ptr<DomainEventPublisher> eventPublisher) {
    return [eventPublisher = std::move(eventPublisher)](std::shared_ptr<FileHandle> handle) {
        return std::make_shared<ManualUpdatingFileMonitor>(std::move(handle), eventPublisher);
    };
}

} // namespace Monitoring
