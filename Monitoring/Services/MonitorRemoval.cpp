#include "MonitorRemoval.h"

#include "Monitoring/Events/FileEvent.h"

namespace Monitoring {

MonitorRemoval::MonitorRemoval(FileStore& fileStore) : fileStore_(fileStore) {}

MonitorRemoval::~MonitorRemoval() = default;

void MonitorRemoval::removeMonitor(const FileID& fileID, DomainEventQueue& domainEventQueue) {
    fileStore_.removeFile(fileID);
    domainEventQueue.enqueue(FileMonitorRemoved(fileID));
}

} // namespace Monitoring
