#include "MonitorFile.h"

#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/File/MonitorRepositoryError.h"
#include "Monitoring/Services/FileMonitoringError.h"

namespace Monitoring {

MonitorFile::MonitorFile(std::shared_ptr<const MonitorVendor> monitorVendor)
    : monitorVendor_(std::move(monitorVendor)) {}

MonitorFile::~MonitorFile() = default;

void MonitorFile::monitorFile(const LocalURL& url, const FileID& fileID, DomainEventQueue& domainEventQueue,
                              MonitorRepository& monitorRepository,
                              const std::function<void(const LocalURL&)>& monitorExistsForURL) {
    if (!monitorRepository.noFileWithURLExists(url)) {
        if (monitorExistsForURL) {
            monitorExistsForURL(url);
        }
        return;
    }
    auto monitor = monitorVendor_->monitorForFileWithInfo(FileInfo(url, fileID));
    if (!monitor) {
        throw FileMonitoringError::couldNotVendMonitor();
    }
    try {
        monitorRepository.addFileMonitor(monitor);
    } catch (const MonitorRepositoryError& error) {
        throw FileMonitoringError::couldNotAddMonitor(error);
    }
    domainEventQueue.enqueue(FileMonitorAdded(fileID));
}

} // namespace Monitoring
