#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace Monitoring {

// The SQLite connection of the file word-count store, with its schema installed.
//
// Opening sets write-ahead logging, synchronous=FULL and foreign keys, and brings the schema to the
// current version (kept in PRAGMA user_version); a store written by a newer version is refused. A new
// store file is created readable by its owner only. One thread owns the connection: every use of it, and
// of the contexts and objects made over it, happens on that thread.
class MONITORING_EXPORT StoreConnection {
public:
    static constexpr int schemaVersion = 1;

    // Opens or creates the store file; throws StoreError.
    static std::shared_ptr<StoreConnection> open(const QString& path);
    // A private store in memory (for tests and tools).
    static std::shared_ptr<StoreConnection> openInMemory();

    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    int userVersion() const;

private:
    StoreConnection(sqlite3* db, QString path);
    void configure(bool onDisk);
    void installSchema();

    sqlite3* db_;
    QString path_;
};

} // namespace Monitoring
