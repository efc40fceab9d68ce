#pragma once

#include "Monitoring/URL/FileReference.h"

#include <QByteArray>
#include <optional>

namespace Monitoring {

// The bytes of a bookmark: a versioned record of the file's path (in clear) and its identity (device,
// inode, birth time, and the size and modification time last seen). Decoding checks the size of every field,
// so damaged or foreign bytes give none. Any thread.
class MONITORING_EXPORT BookmarkData {
public:
    static QByteArray encode(const FileReference& reference);
    static std::optional<FileReference> decode(const QByteArray& data);
    // The path the bookmark recorded, read without looking at the file system.
    static std::optional<QString> recordedPath(const QByteArray& data);

    // Where a store finds parts of encoded bytes without decoding them (offsets from 0): the device and
    // inode, `identitySize` bytes as identityBytes() gives them, and the path, as pathBytes() gives it
    // (followed by the size and modification time in bookmarks that have them). Bytes found equal there are
    // worth decoding; only decode() says what they hold.
    static constexpr int identityOffset = 5;
    static constexpr int identitySize = 16;
    static constexpr int pathOffset = 37;
    static QByteArray identityBytes(const FileIdentity& identity);
    static QByteArray pathBytes(const QString& path);
};

} // namespace Monitoring
