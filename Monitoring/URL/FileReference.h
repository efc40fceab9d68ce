#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

namespace Monitoring {

// What makes a file the same file on Linux: its device and inode, and its birth time where the file
// system records one (0 when it does not), which tells a reused inode from the original. Where there is
// no birth time, the size and modification time last seen (`stamped` when known) stand witness: a file
// given the inode of a deleted one has its own.
// Any thread (a value).
struct MONITORING_EXPORT FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t birthSeconds = 0;
    std::uint32_t birthNanoseconds = 0;
    bool stamped = false;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::uint32_t modifiedNanoseconds = 0;

    bool knowsBirth() const { return birthSeconds != 0 || birthNanoseconds != 0; }
    // Same device and inode, and the same birth time when both sides know one: enough at the place the
    // file was known at.
    bool sameFileAs(const FileIdentity& other) const;
    // Proof that a file found elsewhere is this one: the same device and inode, and the same birth time;
    // where a side knows none, the same size and modification time. An inode alone proves nothing: the
    // file system gives a deleted file's inode to the next new file.
    bool provablySameFileAs(const FileIdentity& other) const;
    // Whether the witnesses of a file without a birth time differ from those seen now.
    bool stampDiffersFrom(const FileIdentity& now) const;
    bool operator==(const FileIdentity&) const = default;

    // The identity of what is at the path now (symbolic links followed), or none.
    static std::optional<FileIdentity> ofPath(const QString& path);
};

// A file named by its identity, together with the absolute path where it was found.
struct MONITORING_EXPORT FileReference {
    QString path;
    FileIdentity identity;
};

// The file reference of a file URL: none when the URL is not a local file URL or nothing exists there.
MONITORING_EXPORT std::optional<FileReference> safeFileReferenceURL(const QUrl& url);

} // namespace Monitoring
