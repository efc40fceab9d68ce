#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace Monitoring {

// What the file system says about a file without opening it: where it is, which file it is (device and
// inode), its size and the times of its last change of contents and of its inode, to the nanosecond. A
// write, a truncation, a touch or an editor's save by renaming a new file into place each give another
// fingerprint; two equal fingerprints mean the contents were not changed.
// Any thread (a value).
struct MONITORING_EXPORT FileFingerprint {
    QString path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::uint32_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::uint32_t changedNanoseconds = 0;

    bool operator==(const FileFingerprint&) const = default;

    // The fingerprint of what is at the path now (symbolic links followed), or none.
    static std::optional<FileFingerprint> ofPath(const QString& path);
};

} // namespace Monitoring
