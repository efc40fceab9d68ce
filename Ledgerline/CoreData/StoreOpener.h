#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <chrono>
#include <memory>

namespace Monitoring {
class StoreConnection;
}

namespace Ledgerline {

// What opening the store file came to. Any thread (a value).
struct StoreOpening {
    // Why a file was moved aside before a new store was made in its place.
    enum class KeptAside { no, damaged, foreign, newer };

    // None when file monitoring has no store for this run.
    std::shared_ptr<Monitoring::StoreConnection> connection;
    KeptAside keptAside = KeptAside::no;
    // Where the file now is ("<store>.damaged-<UTC time>"), and what was wrong with it (SQLite's or the
    // system's words, for the log and the message).
    QString keptAsidePath;
    QString keptAsideProblem;
    // Without a connection: another program held the store for longer than the wait allowed.
    bool busy = false;
    // Without a connection: this user may not write the store or its folder; it was left as it is.
    bool unwritable = false;
    // Without a connection: why (for the log and the message).
    QString problem;
};

// Opens the file word-count store without ever giving up a user's data or blocking for long. A store
// that another connection holds is waited for (SQLite's busy handler backs off, and the attempt is
// repeated until the time allowed is over) and never moved. A store that cannot be opened because this
// user may not write it (or its folder) is left in place: it is not damaged, and whoever may write it
// can still use it. A file that cannot be used (not SQLite, damaged, truncated, a folder or a FIFO,
// another program's database, a store of a newer version) is renamed to "<store>.damaged-<UTC time>" together
// with its -wal and -shm files, which keep their names after it ("...-wal", "...-shm", so that SQLite opens
// the kept file with its log), and a new store is made in its place. Nothing is deleted. Main thread only (at
// launch; the connection it answers then belongs to the store thread).
class LEDGERLINE_EXPORT StoreOpener {
public:
    explicit StoreOpener(std::chrono::milliseconds busyWait = std::chrono::seconds(5));

    StoreOpening open(const QString& path) const;

    // Renames the file and its -wal and -shm files to a free "<name>.damaged-<UTC time>" beside it (the
    // journal files first, so that a new store never meets an old log). Answers the new path, or an empty
    // string with the reason when nothing was moved.
    static QString moveAside(const QString& path, QString* error);

private:
    std::shared_ptr<Monitoring::StoreConnection> openWaitingWhileBusy(const QString& path) const;

    std::chrono::milliseconds busyWait_;
};

} // namespace Ledgerline
