#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file atomically: the bytes go to a temporary file beside it (mode 0600), which is flushed to
// the disk and then renamed over the old file. A failed write leaves the old file as it was.
class AtomicFileWriter {
public:
    // The path must be absolute and its folder must exist.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
};
