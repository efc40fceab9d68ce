#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Replaces a file atomically: the bytes go to a temporary file beside it (mode 0600), which is flushed to
// the disk and then renamed over the old file. A failed write leaves the old file as it was. A path that is
// a link to a regular file replaces that file, in its own folder, and the link stays.
// Any thread; one instance is used by one thread at a time.
class AtomicFileWriter {
public:
    // The path must be absolute and its folder must exist.
    [[nodiscard]] static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // The same for bytes given in pieces, written one after the other.
    [[nodiscard]] static bool write(const QString& path, const QList<QByteArrayView>& parts,
                                    QString* error = nullptr);

    // The file a write to the path replaces: the target of a link to a regular file, else the path.
    static QString destination(const QString& path);
    // Removes the temporary files that writes to the path left when they were interrupted (the rename is
    // what commits a write, so they are never the only copy). Only for a writer that knows no other write
    // to the path is under way. Answers how many were removed.
    [[nodiscard]] static int removeLeftovers(const QString& path);
};
