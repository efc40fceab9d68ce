#pragma once

#include "Monitoring/File/MonitorRepositoryError.h"

#include <optional>

namespace Monitoring {

// Why a file could not be monitored: the repository refused the monitor (with its reason), or no monitor
// could be made for the file (missing, a folder, or no strategy for its extension).
// Any thread (a value).
class MONITORING_EXPORT FileMonitoringError : public std::runtime_error {
public:
    enum class Code { couldNotAddMonitor, couldNotVendMonitor };

    static FileMonitoringError couldNotAddMonitor(const MonitorRepositoryError& repositoryError) {
        return FileMonitoringError(Code::couldNotAddMonitor, repositoryError);
    }
    static FileMonitoringError couldNotVendMonitor() {
        return FileMonitoringError(Code::couldNotVendMonitor, std::nullopt);
    }

    Code code() const { return code_; }
    const std::optional<MonitorRepositoryError>& repositoryError() const { return repositoryError_; }

private:
    FileMonitoringError(Code code, std::optional<MonitorRepositoryError> repositoryError)
        : std::runtime_error(code == Code::couldNotAddMonitor ? "couldNotAddMonitor" : "couldNotVendMonitor"),
          code_(code), repositoryError_(std::move(repositoryError)) {}
    Code code_;
    std::optional<MonitorRepositoryError> repositoryError_;
};

} // namespace Monitoring
