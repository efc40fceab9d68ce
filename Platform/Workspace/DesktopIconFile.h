#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Reads the files a desktop entry names (the entry itself, an icon given by its path) without ever
// waiting on one: only a regular file is read, opened without blocking (a FIFO, a device or a socket in
// its place is refused at once, not waited on), and only up to a size. Any thread (stateless).
class DesktopIconFile {
public:
    static constexpr qint64 maximumIconFileSize = qint64{4} * 1024 * 1024;
    static constexpr int maximumIconSide = 1024;

    // The bytes of the regular file at the path; nothing when it is missing, no regular file, larger than
    // the size given or unreadable.
    static std::optional<QByteArray> readRegularFile(const QString& path, qint64 maximumSize);
    // The icon image at the path, scaled down to `side` pixels a side at most (never more than 1024); a
    // scalable image (SVG) is drawn at that side when drawnAtSide. Null when it is no regular file, larger
    // than 4 MiB or no image.
    static QImage read(const QString& path, int side = maximumIconSide, bool drawnAtSide = false);
};
