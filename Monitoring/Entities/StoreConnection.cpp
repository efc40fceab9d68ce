#include "StoreConnection.h"

#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreError.h"

#include <QFile>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Monitoring {

namespace {

// Version 1: files, groups (a removed group leaves its files ungrouped) and the dated counts, with an
// index that finds the newest count of a file without reading its history.
constexpr const char* schemaV1 = R"sql(
CREATE TABLE file_group (
    id INTEGER PRIMARY KEY,
    group_identifier TEXT NOT NULL UNIQUE,
    title TEXT
);
CREATE TABLE monitored_file (
    id INTEGER PRIMARY KEY,
    file_identifier TEXT NOT NULL UNIQUE,
    name TEXT,
    last_known_path TEXT,
    bookmark_data BLOB,
    paused INTEGER NOT NULL DEFAULT 0,
    group_id INTEGER REFERENCES file_group(id) ON DELETE SET NULL
);
CREATE INDEX monitored_file_group ON monitored_file(group_id);
CREATE TABLE file_word_count (
    id INTEGER PRIMARY KEY,
    file_id TEXT NOT NULL,
    word_count INTEGER NOT NULL,
    date INTEGER NOT NULL
);
CREATE INDEX file_word_count_newest ON file_word_count(file_id, date DESC, id DESC);
)sql";

} // namespace

std::shared_ptr<StoreConnection> StoreConnection::open(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // Create the file ourselves so that it, and the journal files SQLite derives from it, are private.
    const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw StoreError(SQLITE_CANTOPEN, QStringLiteral("could not open the store file"));
    }
    ::close(fd);
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(
        encoded.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const QString message = QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        sqlite3_close(db);
        throw StoreError(code, message);
    }
    std::shared_ptr<StoreConnection> connection(new StoreConnection(db, path));
    connection->configure(true);
    connection->installSchema();
    return connection;
}

std::shared_ptr<StoreConnection> StoreConnection::openInMemory() {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close(db);
        throw StoreError(code, QString::fromUtf8(sqlite3_errstr(code)));
    }
    std::shared_ptr<StoreConnection> connection(new StoreConnection(db, QStringLiteral(":memory:")));
    connection->configure(false);
    connection->installSchema();
    return connection;
}

StoreConnection::StoreConnection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

StoreConnection::~StoreConnection() {
    sqlite3_close(db_);
}

int StoreConnection::userVersion() const {
    Statement statement(db_, QStringLiteral("PRAGMA user_version"));
    return statement.step() ? int(statement.integer(0)) : 0;
}

void StoreConnection::beginTransaction() {
    std::thread::id unowned{};
    owner_.compare_exchange_strong(unowned, std::this_thread::get_id());
    Q_ASSERT(isOwningThread());
    executeSQL(db_, "BEGIN IMMEDIATE");
}

void StoreConnection::commit() {
    Q_ASSERT(isOwningThread());
    executeSQL(db_, "COMMIT");
}

void StoreConnection::rollback() {
    Q_ASSERT(isOwningThread());
    if (isInTransaction()) {
        executeSQL(db_, "ROLLBACK");
    }
}

void StoreConnection::rollbackQuietly() noexcept {
    if (isInTransaction() && sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        spdlog::warn("the store could not roll back a transaction: {}", sqlite3_errmsg(db_));
    }
}

bool StoreConnection::isInTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

bool StoreConnection::isOwningThread() const {
    const std::thread::id owner = owner_.load();
    return owner == std::thread::id{} || owner == std::this_thread::get_id();
}

void StoreConnection::configure(bool onDisk) {
    sqlite3_busy_timeout(db_, 5000);
    if (onDisk) {
        Statement journal(db_, QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!journal.step() || journal.text(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
            throw StoreError(SQLITE_ERROR,
                             QStringLiteral("the store could not switch to write-ahead logging"));
        }
    }
    executeSQL(db_, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

void StoreConnection::installSchema() {
    const int version = userVersion();
    if (version == schemaVersion) {
        return;
    }
    if (version > schemaVersion) {
        throw StoreError(SQLITE_ERROR,
                         QStringLiteral("the store has schema version %1, newer than this program's %2")
                             .arg(version)
                             .arg(schemaVersion));
    }
    executeSQL(db_, "BEGIN IMMEDIATE");
    try {
        if (version < 1) {
            executeSQL(db_, schemaV1);
        }
        executeSQL(db_, "PRAGMA user_version = 1");
        executeSQL(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace Monitoring
