#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace Monitoring {

// The SQLite connection of the file word-count store, with its schema installed.
//
// Opening checks that the file is this program's store before changing anything in it, sets write-ahead
// logging, synchronous=FULL and foreign keys, and brings the schema to the current version (kept in
// PRAGMA user_version). A new store file is created readable by its owner only; an existing one, and its
// -wal and -shm files, lose what other accounts could do with them. One thread owns the connection: every use
// of it, and of the contexts and objects made over it, happens on that thread (the store thread). Shared: the
// persistent stack, the root context and every child context hold the one connection.
class MONITORING_EXPORT StoreConnection {
public:
    static constexpr int schemaVersion = 1;

    // Opens or creates the store file, waiting at most `busyTimeout` for a lock another connection
    // holds. Throws StoreIdentityError for a file that is not a store of this program or is one of a
    // newer version, and StoreError otherwise (isBusy() when the wait was not enough).
    static std::shared_ptr<StoreConnection> open(const QString& path,
                                                 std::chrono::milliseconds busyTimeout = defaultBusyTimeout);
    static constexpr std::chrono::milliseconds defaultBusyTimeout{5000};
    // A private store in memory (for tests and tools).
    static std::shared_ptr<StoreConnection> openInMemory();

    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    int userVersion() const;

    // The connection's transaction: its state lives here and nowhere else. begin, commit and rollback
    // throw StoreError. The store may end a transaction by itself after a full disk or an I/O error;
    // isInTransaction then answers false.
    void beginTransaction();
    void commit();
    // Rolls back what the store still holds of the transaction; nothing to do when it holds nothing.
    void rollback();
    // The same for cleaning up after a failure: never throws, and logs what it cannot do.
    void rollbackQuietly() noexcept;
    bool isInTransaction() const;

    // True on the thread that owns the connection, which is the first one to begin a transaction on it
    // (before that, on every thread: opening installs the schema wherever the store is opened).
    bool isOwningThread() const;

    // Whether rows of a table may have changed since an earlier stamp: the writes to the table through
    // this connection (counted as they are made, whether their transaction is kept or not) and the store's
    // data version, which moves when another connection commits. Equal stamps mean the rows are as they
    // were. Owning thread only, like every use of the connection.
    struct ChangeStamp {
        std::uint64_t writes = 0;
        std::int64_t dataVersion = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    // Throws StoreError when the store cannot be read.
    ChangeStamp changeStamp(const QString& table) const;
    // Told by the contexts at every insert and change.
    void noteWrite(const QString& table);
    // Told at every delete, which may also change the rows of other tables that refer to the deleted one:
    // it counts as a write to every table.
    void noteDelete();

private:
    StoreConnection(sqlite3* db, QString path);
    void checkIdentity() const;
    void configure(bool onDisk);
    void installSchema();

    sqlite3* db_;
    QString path_;
    std::atomic<std::thread::id> owner_{};
    std::map<QString, std::uint64_t> writes_;
    std::uint64_t deletes_ = 0;
    // The statement changeStamp() runs, prepared at its first use.
    mutable sqlite3_stmt* dataVersion_ = nullptr;
};

} // namespace Monitoring
