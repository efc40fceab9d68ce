#include "ManualUpdatingFileMonitor.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"

namespace Monitoring {

ManualUpdatingFileMonitor::ManualUpdatingFileMonitor(std::shared_ptr<FileHandle> fileHandle)
    : fileHandle_(std::move(fileHandle)) {}

LocalURL ManualUpdatingFileMonitor::currentFileURL() const {
    return fileHandle_->currentFileURL();
}

FileID ManualUpdatingFileMonitor::fileID() const {
    return fileHandle_->fileID();
}

void ManualUpdatingFileMonitor::fileChanged() {
    DomainEventPublisher::sharedInstance()->publish(FileContentsChanged(fileHandle_->fileID()));
}

} // namespace Monitoring
