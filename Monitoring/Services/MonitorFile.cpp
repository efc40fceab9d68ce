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
                              const ExistingMonitorHandler& monitorExistsForURL) {
    // One file is one monitor, however it was reached: the file is monitored under its canonical path.
    const LocalURL canonicalURL = url.canonical();
    if (const auto monitoredPath = monitorRepository.monitoredPathOfFile(canonicalURL)) {
        if (monitorExistsForURL) {
            monitorExistsForURL(url, *monitoredPath);
        }
        return;
    }
    auto monitor = monitorVendor_->monitorForFileWithInfo(FileInfo(canonicalURL, fileID));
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
