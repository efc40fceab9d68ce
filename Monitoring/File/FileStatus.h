#pragma once

#include "Monitoring/File/FileFingerprint.h"
#include "Monitoring/URL/FileReference.h"

#include <QString>
#include <optional>

namespace Monitoring {

// What one look at the file system (one statx, symbolic links followed) says of the file at a path:
// which file it is, and its fingerprint when the file system gives every part of one. The refresh asks
// once per document and uses the answer both to find the document and to tell whether it changed.
// Any thread (a value).
struct MONITORING_EXPORT FileStatus {
    FileIdentity identity;
    std::optional<FileFingerprint> fingerprint;

    // None when nothing can be looked at there.
    static std::optional<FileStatus> ofPath(const QString& path);
    // The same for a path already encoded for the file system (FilePath::encode), which the fingerprint
    // names as `path`: a caller that looks at the same file often encodes it once.
    static std::optional<FileStatus> ofEncodedPath(const QByteArray& encoded, const QString& path);
};

} // namespace Monitoring
