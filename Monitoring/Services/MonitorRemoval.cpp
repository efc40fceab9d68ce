#include "MonitorRemoval.h"

#include "Monitoring/Events/FileEvent.h"

namespace Monitoring {

MonitorRemoval::MonitorRemoval(std::shared_ptr<FileStore> fileStore) : fileStore_(std::move(fileStore)) {}

MonitorRemoval::~MonitorRemoval() = default;

void MonitorRemoval::removeMonitor(const FileID& fileID, DomainEventQueue& domainEventQueue) {
    fileStore_->removeFile(fileID);
    domainEventQueue.enqueue(FileMonitorRemoved(fileID));
}

} // namespace Monitoring
