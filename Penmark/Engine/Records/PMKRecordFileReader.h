#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Platform/PropertyList/PropertyListFile.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantMap>
#include <functional>

// Reads the entries of a record file and of its journal ("<name>.journal") as they stood at one moment,
// also on a thread other than the one that writes them: the journal is read first, then the file's
// bytes, and the reading is made again when this program wrote the file meanwhile (PMKRecordFileIndex
// counts its writes) or the file changed under it. Only the bytes of the entries asked for are read,
// through the file's index; a file in another layout is read whole. Nothing is ever written or moved: a
// journal that cannot be used is left to the store that writes it, and reads as empty here.
// Any thread; one instance is used by one thread at a time.
class PMKRecordFileReader {
public:
    // A journal path that is empty names no journal.
    PMKRecordFileReader(QString path, QString journalPath);

    // The journal's entries: Missing for no journal or an empty one; Damaged (with the reason) for one
    // that does not read or that another account wrote.
    static PropertyListFile::Contents readJournal(const QString& journalPath);

    // An entry of the file offered before it is decoded: its key and its bytes (from the tab before
    // "<key>" to the line break after the value). Answers true when it took the entry; else the entry is
    // decoded and handed to the entry visitor. The bytes are good during the call only.
    using EntryBytesVisitor = std::function<bool(const QString& key, QByteArrayView bytes)>;

    // Hands each entry whose key lies from first to last (both included) to visit, in key order, the
    // journal's entry over the file's. A journal already read by the caller, on the thread that writes
    // the files, may be given. With visitBytes, each of the file's entries in the plain layout is offered
    // to it first.
    void visitEntriesFromKeyToKey(const QString& first, const QString& last,
                                  const PMKDataStore::EntryVisitor& visit,
                                  const QVariantMap* journal = nullptr,
                                  const EntryBytesVisitor& visitBytes = {}) const;

private:
    struct Snapshot;
    // One reading; false when the file changed during it.
    bool read(const QString& first, const QString& last, bool whole, bool withJournal,
              Snapshot& snapshot) const;

    QString path_;
    QString journalPath_;
};
