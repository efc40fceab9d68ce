#pragma once

#include "Monitoring/File/FileHandle.h"
#include "Monitoring/Services/FileMonitorType.h"

#include <memory>

namespace Monitoring {

class DomainEventPublisher;

// A file monitor that does not watch the file system: it reports a change when the refresh pass calls
// fileChanged(), by publishing "File Contents Changed" at once. It does not count.
// Store thread: made by the monitor repository and told of changes by the refresh, inside a unit of work.
class MONITORING_EXPORT ManualUpdatingFileMonitor : public FileMonitorType {
public:
    ManualUpdatingFileMonitor(std::shared_ptr<FileHandle> fileHandle,
                              std::shared_ptr<DomainEventPublisher> eventPublisher);

    LocalURL currentFileURL() const override;
    FileID fileID() const override;
    void fileChanged() override;
    const std::shared_ptr<FileHandle>& fileHandle() const { return fileHandle_; }

private:
    std::shared_ptr<FileHandle> fileHandle_;
    // Shared: the program's publisher, also used by everyone else who publishes or subscribes.
    std::shared_ptr<DomainEventPublisher> eventPublisher_;
};

} // namespace Monitoring
