#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/Services/FileMonitorType.h"

#include <QString>
#include <memory>
#include <optional>

namespace Monitoring {

// Stores file monitors and finds them again.
// Store thread only: implemented over a unit of work's context.
class MONITORING_EXPORT MonitorRepository {
public:
    virtual ~MonitorRepository() = default;
    // Throws MonitorRepositoryError.
    virtual void addFileMonitor(const std::shared_ptr<FileMonitorType>& monitor) = 0;
    virtual std::shared_ptr<FileMonitorType> monitorForFileWithID(const FileID& fileID) = 0;
    virtual bool noFileWithURLExists(const LocalURL& url) = 0;
    // The path a file is monitored under when the file at the location is monitored already, or none.
    virtual std::optional<QString> monitoredPathOfFile(const LocalURL& url) {
        if (noFileWithURLExists(url)) {
            return std::nullopt;
        }
        return url.canonical().recordedPath();
    }
};

} // namespace Monitoring
