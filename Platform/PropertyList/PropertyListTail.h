#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Rewrites the end of a property-list dictionary file in the plain layout in place: the bytes before a
// given offset stay as they are, the new last entry and the document's closing lines are written from it
// on, the file is cut after them and flushed to the disk. A fold of one day into years of days costs the
// size of the day, not of the file.
//
// The rewrite is not atomic: a crash in its middle leaves the old file's bytes up to the offset, followed by
// the beginning of the new end and what remained of the old one. The caller keeps the entry elsewhere (a
// journal) until the rewrite is over; findInterrupted() recognises such an end, so that the same rewrite can
// be made again, and nothing else.
// Any thread; one instance is used by one thread at a time.
class PropertyListTail {
public:
    enum class Outcome {
        Written,
        NotInPlace, // nothing was written: the file is not one to change in place (see rewrite)
        Failed,     // the file may be cut short: the rewrite must be made again
    };

    // The new end of a document whose last entry is the given one: the entry ("\t<key>K</key>\n" and its
    // value, as PropertyListWriter writes it at depth 1) and the closing lines.
    static QByteArray endWithLastEntry(const QByteArray& entry);

    // Writes end at offset begin of the file at path (through a link to a regular file, as the atomic
    // writer does) and cuts the file after it. Writes nothing, and answers NotInPlace, when the file is not
    // a regular file of expectedSize bytes with one name (a second name, a kept copy of a damaged file, must
    // keep its bytes).
    static Outcome rewrite(const QString& path, qint64 begin, const QByteArray& end, qint64 expectedSize,
                           QString* error = nullptr);

    // The most bytes one system call of a rewrite writes; no limit by default. The kill test's writer
    // makes a rewrite many calls long, so that its kills land in the middle of one.
    static void setPieceSize(qsizetype bytes);

    struct LastEntry {
        QString key;
        qint64 begin = 0; // in the file: the tab before "<key>"
        QByteArray bytes; // the entry's bytes, to the line break after its value
    };
    // The last entry of a file this program wrote (the standard first lines, then entries in the plain
    // layout, then the closing lines), found from its end without reading the rest; nothing for any other
    // file, or one without entries. The entry's bytes are not checked: decode them to know they are whole.
    static std::optional<LastEntry> lastEntry(const QString& path);

    struct Interrupted {
        qint64 begin = 0; // where the rewrite starts again
        qint64 size = 0;  // the file's size when it was examined
    };
    // For a file that does not read because a rewrite with this end (whose entry has this key) was cut
    // short: where to make it again. Nothing for any other file. The end found holds only bytes of the old
    // entry of the same key, of the new end, or of the old closing lines, so writing over it loses nothing
    // the journal does not hold.
    static std::optional<Interrupted> findInterrupted(const QString& path, const QString& key,
                                                      const QByteArray& end);
};
