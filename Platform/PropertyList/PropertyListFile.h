#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// A property-list file whose top level is a dictionary.
// Any thread; one instance is used by one thread at a time.
class PropertyListFile {
public:
    enum class State {
        Missing, // nothing at the path: reads as an empty dictionary
        Read,    // a dictionary was read
        Damaged, // something is there but it is not a readable property-list dictionary
    };

    struct Contents {
        State state = State::Missing;
        QVariantMap dictionary;
        QString error; // why a damaged file could not be read
    };

    // Files larger than this are not read (they count as damaged).
    static constexpr qint64 maximumFileSize = qint64{512} * 1024 * 1024;

    struct Bytes {
        State state = State::Missing;
        QByteArray bytes; // when Read: the file's bytes, not yet decoded
        QString error;
    };

    static Contents read(const QString& path);
    // The file's bytes, within the size limit; Damaged only when they cannot be read at all.
    static Bytes readBytes(const QString& path);
    static Contents decode(const Bytes& bytes);

    // Encodes the dictionary and replaces the file atomically (mode 0600).
    [[nodiscard]] static bool write(const QString& path, const QVariantMap& dictionary,
                                    QString* error = nullptr);

    // Renames a damaged file to "<name>.damaged-<UTC time>" in its folder, so that a later write cannot
    // replace what it held. Answers the new path, or an empty string when the move failed.
    [[nodiscard]] static QString moveAside(const QString& path, QString* error = nullptr);
    // Keeps the file's bytes as they are now under such a name too, and leaves the file in place (for a
    // file that reads, but holds an entry that cannot be used). Answers the copy's path, or an empty
    // string when no copy could be made.
    [[nodiscard]] static QString copyAside(const QString& path, QString* error = nullptr);

private:
    // A free "<name>.damaged-<UTC time>" beside the file.
    static QString damagedName(const QString& path, QString* error);
};
