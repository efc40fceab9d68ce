#include "ManualUpdatingFileMonitor.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"

namespace Monitoring {

ManualUpdatingFileMonitor::ManualUpdatingFileMonitor(std::shared_ptr<FileHandle> fileHandle,
                                                     std::shared_ptr<DomainEventPublisher> eventPublisher)
    : fileHandle_(std::move(fileHandle)), eventPublisher_(std::move(eventPublisher)) {}

LocalURL ManualUpdatingFileMonitor::currentFileURL() const {
    return fileHandle_->currentFileURL();
}

FileID ManualUpdatingFileMonitor::fileID() const {
    return fileHandle_->fileID();
}

void ManualUpdatingFileMonitor::fileChanged() {
    eventPublisher_->publish(FileContentsChanged(fileHandle_->fileID()));
}

} // namespace Monitoring
