#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Replaces a file atomically: the bytes go to a temporary file beside it (mode 0600), which is flushed to
// the disk and then renamed over the old file. A failed write leaves the old file as it was.
// Any thread; one instance is used by one thread at a time.
class AtomicFileWriter {
public:
    // The path must be absolute and its folder must exist.
    [[nodiscard]] static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // The same for bytes given in pieces, written one after the other.
    [[nodiscard]] static bool write(const QString& path, const QList<QByteArrayView>& parts,
                                    QString* error = nullptr);
};
