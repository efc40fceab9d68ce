#pragma once

#include "Monitoring/URL/FileReference.h"

#include <QByteArray>
#include <optional>

namespace Monitoring {

// The bytes of a bookmark: a versioned record of the file's path (in clear) and its identity (device,
// inode, birth time). Decoding checks the size of every field, so damaged or foreign bytes give none.
// Any thread.
class MONITORING_EXPORT BookmarkData {
public:
    static QByteArray encode(const FileReference& reference);
    static std::optional<FileReference> decode(const QByteArray& data);
    // The path the bookmark recorded, read without looking at the file system.
    static std::optional<QString> recordedPath(const QByteArray& data);
};

} // namespace Monitoring
