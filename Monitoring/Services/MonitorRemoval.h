#pragma once

#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/File/FileStore.h"

#include <memory>

namespace Monitoring {

// Removes a monitored file (its stored counts stay) and queues "File Monitor Removed".
// Store thread only (built and used inside a unit of work).
class MONITORING_EXPORT MonitorRemoval {
public:
    explicit MonitorRemoval(FileStore& fileStore);
    virtual ~MonitorRemoval();

    // Throws the store's error; nothing is queued then.
    virtual void removeMonitor(const FileID& fileID, DomainEventQueue& domainEventQueue);

private:
    // Not owned: the repository lives in the unit of work's body, as long as this service.
    FileStore& fileStore_;
};

} // namespace Monitoring
