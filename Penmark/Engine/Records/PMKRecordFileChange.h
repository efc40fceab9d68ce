#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"

#include <QByteArray>
#include <QString>

// Changes entries of a record file on a thread of the pool, so that a change of years of days (the
// removal of an application from every day it was counted in) never holds up the main thread. The file is
// read into memory of the program's own; an entry whose bytes lack the given needle is taken over as it
// is, without decoding it (in a version known sound); the others are decoded, changed and encoded again;
// then the whole file is written atomically (a temporary file, flushed, renamed), so a crash leaves the
// old file or the new one. The copy of the old file goes back to the system when the change is over.
// A file that is damaged (or an entry of it) is left as it is, for its writer to set aside.
//
// The writers of the file on the main thread wait for a change under way before they write it
// (waitFor), so that neither write loses the other's days; its readers read the old version until the new
// one is in place.
// Any thread.
class PMKRecordFileChange {
public:
    using EntryChange = PMKDataStore::EntryChange;

    // Begins the change of the file's entries on a thread of the pool, after any change under way.
    static void begin(const QString& path, EntryChange change, QByteArray needle);
    // Waits until no change of the file is under way.
    static void waitFor(const QString& path);

private:
    // The change itself: false (logged) when the file could not be read or written, or is damaged.
    static bool run(const QString& path, const EntryChange& change, const QByteArray& needle);
};
