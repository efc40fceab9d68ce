#pragma once

#include "Platform/PropertyList/FileIdentity.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <mutex>
#include <shared_mutex>

// The index of each record file, kept for the program while the file stays the version it was made from
// (a window that opens again reads its days without scanning the file again; a few hundred kilobytes for
// ten years of days), and the count of this program's writes to each file, by which a reader on another
// thread knows that the bytes it read stood still meanwhile.
// Any thread; the cache and the counts are locked, never while a file is read or scanned (the writes and
// a reader's whole mapping of a file exclude each other by a lock of their own).
class PMKRecordFileIndex {
public:
    struct Indexed {
        FileIdentity identity;
        PropertyListDictionaryIndex index;
    };
    // Kept as it is: a change makes a new one, so a reader's copy never changes under it.
    using Shared = std::shared_ptr<const Indexed>;

    // The index of the file as it is now, made (from the file mapped in memory) when the one kept is of
    // another version; nullptr when there is no file, or it is not a regular file in the plain layout.
    // Only for the thread that writes the file: a mapping cut short by a write would stop the program.
    static Shared current(const QString& path);
    // The index kept for this version of the file; nullptr when none is.
    static Shared cached(const QString& path, const FileIdentity& identity);
    // The index of that version of the file, made from its bytes and kept; nullptr when they are not a
    // dictionary in the plain layout.
    static Shared scanned(const QString& path, const FileIdentity& identity, QByteArrayView bytes);
    static void keep(const QString& path, Indexed indexed);
    static void forget(const QString& path);

    // Counts a write of a record file by this program from construction to destruction (the count is odd
    // while the write is under way), and keeps it from beginning while another thread has a whole record
    // file mapped (a write that cut the file under the mapping would stop the program).
    class Write {
    public:
        explicit Write(QString path);
        ~Write();
        Write(const Write&) = delete;
        Write& operator=(const Write&) = delete;

    private:
        QString path_;
        std::unique_lock<std::shared_mutex> lock_;
    };
    // Held by a reader on another thread while it has a whole record file mapped: no write begins
    // meanwhile. Held for a scan at most, so a write waits a few milliseconds at most.
    class Mapping {
    public:
        Mapping();
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;

    private:
        std::shared_lock<std::shared_mutex> lock_;
    };
    // The writes of the file begun and ended so far, twice each: odd while one is under way.
    static quint64 writes(const QString& path);
};
