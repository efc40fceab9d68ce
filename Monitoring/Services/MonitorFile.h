#pragma once

#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/File/MonitorRepository.h"
#include "Monitoring/Services/MonitorVendor.h"

#include <functional>
#include <memory>

namespace Monitoring {

// Adds the monitor of a file under its canonical path and queues "File Monitor Added". A file that is
// monitored already, also when it was reached through a symbolic link, a hard link or a new name, is
// handed (as the location given, with the path it is monitored under) to monitorExistsForURL instead. Throws
// FileMonitoringError (or the repository's other errors). Shared: the additions and the creation use cases
// they make hold it, and so do their units of work. Any thread: keeps only its vendor; monitorFile() runs on
// the store thread with the unit of work's repository.
class MONITORING_EXPORT MonitorFile {
public:
    using ExistingMonitorHandler = std::function<void(const LocalURL& given, const QString& monitoredPath)>;

    explicit MonitorFile(std::shared_ptr<const MonitorVendor> monitorVendor);
    virtual ~MonitorFile();

    virtual void monitorFile(const LocalURL& url, const FileID& fileID, DomainEventQueue& domainEventQueue,
                             MonitorRepository& monitorRepository,
                             const ExistingMonitorHandler& monitorExistsForURL);

private:
    std::shared_ptr<const MonitorVendor> monitorVendor_;
};

} // namespace Monitoring
