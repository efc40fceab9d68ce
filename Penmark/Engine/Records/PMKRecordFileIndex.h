#pragma once

#include "Platform/PropertyList/FileIdentity.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

// The index of each record file, kept for the program while the file stays the version it was made from
// (a window that opens again reads its days without scanning the file again; a few hundred kilobytes for
// ten years of days), and the count of this program's writes to each file, by which a reader on another
// thread knows that the bytes it read stood still meanwhile.
// Files are read into the program's own memory, never mapped, so that a file cut under a reader (by this
// program's fold or by another program) is a change the reader sees, never a fault that stops it.
// Any thread; the cache and the counts are locked, never while a file is read or scanned.
class PMKRecordFileIndex {
public:
    struct Indexed {
        FileIdentity identity;
        PropertyListDictionaryIndex index;
    };
    // Kept as it is: a change makes a new one, so a reader's copy never changes under it.
    using Shared = std::shared_ptr<const Indexed>;

    // The index of the file as it is now, made (from a copy of its bytes) when the one kept is of another
    // version; nullptr when there is no file, or it is not a regular file in the plain layout, or it
    // changed while it was read.
    static Shared current(const QString& path);
    // The index kept for this version of the file; nullptr when none is.
    static Shared cached(const QString& path, const FileIdentity& identity);
    // The index of that version of the file, made from its bytes and kept; nullptr when they are not a
    // dictionary in the plain layout.
    static Shared scanned(const QString& path, const FileIdentity& identity, QByteArrayView bytes);
    static void keep(const QString& path, Indexed indexed);
    static void forget(const QString& path);

    // Counts a write of a record file by this program from construction to destruction (the count is odd
    // while the write is under way).
    class Write {
    public:
        explicit Write(QString path);
        ~Write();
        Write(const Write&) = delete;
        Write& operator=(const Write&) = delete;

    private:
        QString path_;
    };
    // The writes of the file begun and ended so far, twice each: odd while one is under way.
    static quint64 writes(const QString& path);
};
