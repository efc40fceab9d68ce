#include "Monitoring/File/FileFingerprint.h"

#include "Monitoring/File/FileStatus.h"

namespace Monitoring {

std::optional<FileFingerprint> FileFingerprint::ofPath(const QString& path) {
    auto status = FileStatus::ofPath(path);
    return status ? std::move(status->fingerprint) : std::nullopt;
}

} // namespace Monitoring
