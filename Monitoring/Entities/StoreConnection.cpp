#include "StoreConnection.h"

#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreError.h"
#include "Monitoring/Entities/StoreIdentityError.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

// The documents found unreadable, each with its reason, so that the window marks them from its first
// showing after a start. A table beside the others, made when missing: a program that does not know it
// reads and writes the store as before.
constexpr const char* readabilityMarks = R"sql(
CREATE TABLE IF NOT EXISTS unreadable_document (
    file_identifier TEXT PRIMARY KEY NOT NULL,
    reason TEXT NOT NULL,
    detail TEXT NOT NULL DEFAULT ''
);
)sql";

// What a store of version 1 holds: its tables with the columns this program reads and writes.
constexpr const char* tablesV1[] = {
    "SELECT id, group_identifier, title FROM file_group LIMIT 1",
    ("SELECT id, file_identifier, name, last_known_path, bookmark_data, paused, group_id "
     "FROM monitored_file LIMIT 1"),
    "SELECT id, file_id, word_count, date FROM file_word_count LIMIT 1",
};

// A store written before its files were kept private may be readable by other accounts, and so may the
// -wal and -shm files SQLite made beside it with the store's mode: each loses the group's and others'
// permissions before the store opens (new -wal and -shm files then take the tightened mode).
void tightenMode(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    const mode_t mode = info.st_mode & 07777;
    const mode_t tightened = mode & 0700;
    if (mode == tightened) {
        return;
    }
    if (::chmod(encoded.constData(), tightened) == 0) {
        spdlog::info("the store file {} could be read by other accounts (mode {:04o}); it is now {:04o}",
                     path.toStdString(), mode, tightened);
    } else {
        spdlog::warn("the store file {} can be read by other accounts (mode {:04o}) and could not be made "
                     "private: {}",
                     path.toStdString(), mode, std::strerror(errno));
    }
}

// The SQLite code for a store file that ::open refused: a lack of resources is the system's, anything
// else is the file's (a folder, no permission, a dangling name).
int openFailureCode(int error) {
    switch (error) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return SQLITE_NOMEM;
    case ENOSPC:
    case EDQUOT:
        return SQLITE_FULL;
    default:
        return SQLITE_CANTOPEN;
    }
}

} // namespace

std::shared_ptr<StoreConnection> StoreConnection::open(const QString& path,
                                                       std::chrono::milliseconds busyTimeout) {
    const QByteArray encoded = QFile::encodeName(path);
    // Create the file ourselves so that it, and the journal files SQLite derives from it, are private.
    // O_NONBLOCK: a FIFO at the path must not hold the program until a writer comes.
    const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        throw StoreError(openFailureCode(error), QStringLiteral("could not open the store file: %1")
                                                     .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular) {
        throw StoreError(SQLITE_CANTOPEN, QStringLiteral("the store's path is not a regular file"));
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        tightenMode(path + QLatin1String(suffix));
    }
    {
        // First read only: a connection that may write deletes a -wal or -shm file it cannot use when it
        // closes, and a file that is no store of ours is kept aside whole, with both.
        sqlite3* probe = nullptr;
        const int probeCode =
            sqlite3_open_v2(encoded.constData(), &probe, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        const std::unique_ptr<StoreConnection> check(new StoreConnection(probe, path));
        if (probeCode != SQLITE_OK) {
            throw StoreError(probeCode, QString::fromUtf8(probe != nullptr ? sqlite3_errmsg(probe)
                                                                           : sqlite3_errstr(probeCode)));
        }
        sqlite3_busy_timeout(probe, int(busyTimeout.count()));
        check->checkIdentity();
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(
        encoded.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const QString message = QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        sqlite3_close(db);
        throw StoreError(code, message);
    }
    std::shared_ptr<StoreConnection> connection(new StoreConnection(db, path));
    sqlite3_busy_timeout(db, int(busyTimeout.count()));
    connection->checkIdentity();
    connection->configure(true);
    connection->installSchema();
    sqlite3_busy_timeout(db, int(defaultBusyTimeout.count()));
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
    sqlite3_busy_timeout(db, int(defaultBusyTimeout.count()));
    connection->configure(false);
    connection->installSchema();
    return connection;
}

StoreConnection::StoreConnection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

StoreConnection::~StoreConnection() {
    sqlite3_finalize(dataVersion_);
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

StoreConnection::ChangeStamp StoreConnection::changeStamp(const QString& table) const {
    Q_ASSERT(isOwningThread());
    // Asked every minute: prepared once and kept.
    if (dataVersion_ == nullptr) {
        const int code = sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT,
                                            &dataVersion_, nullptr);
        if (code != SQLITE_OK) {
            throw StoreError(code, QString::fromUtf8(sqlite3_errmsg(db_)));
        }
    }
    const int code = sqlite3_step(dataVersion_);
    const std::int64_t dataVersion = code == SQLITE_ROW ? sqlite3_column_int64(dataVersion_, 0) : 0;
    sqlite3_reset(dataVersion_);
    if (code != SQLITE_ROW) {
        throw StoreError(code, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    const auto writes = writes_.find(table);
    return {deletes_ + (writes == writes_.end() ? 0 : writes->second), dataVersion};
}

void StoreConnection::noteWrite(const QString& table) {
    Q_ASSERT(isOwningThread());
    ++writes_[table];
}

void StoreConnection::noteDelete() {
    Q_ASSERT(isOwningThread());
    ++deletes_;
}

bool StoreConnection::isInTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

bool StoreConnection::isOwningThread() const {
    const std::thread::id owner = owner_.load();
    return owner == std::thread::id{} || owner == std::this_thread::get_id();
}

void StoreConnection::checkIdentity() const {
    // Reading the version reads the file's header: a file that is no SQLite database fails here.
    const int version = userVersion();
    if (version > schemaVersion) {
        throw StoreIdentityError(
            StoreIdentityError::Kind::newer,
            QStringLiteral("the store has schema version %1, newer than this program's %2")
                .arg(version)
                .arg(schemaVersion));
    }
    if (version < 0) {
        throw StoreIdentityError(StoreIdentityError::Kind::foreign,
                                 QStringLiteral("the file has schema version %1, which no store of this "
                                                "program has")
                                     .arg(version));
    }
    if (version == 0) {
        // A new store is empty; a file that already holds tables belongs to another program.
        Statement tables(db_, QStringLiteral("SELECT count(*) FROM sqlite_master "
                                             "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        if (tables.step() && tables.integer(0) > 0) {
            throw StoreIdentityError(StoreIdentityError::Kind::foreign,
                                     QStringLiteral("the file holds tables of another program"));
        }
        return;
    }
    for (const char* query : tablesV1) {
        try {
            Statement statement(db_, QString::fromLatin1(query));
            statement.step();
        } catch (const StoreError& error) {
            // A table or column that is not there; a damaged or busy file says so with its own code.
            if ((error.code() & 0xff) != SQLITE_ERROR) {
                throw;
            }
            throw StoreIdentityError(
                StoreIdentityError::Kind::foreign,
                QStringLiteral("the file is not this program's store: %1").arg(error.message()));
        }
    }
}

void StoreConnection::configure(bool onDisk) {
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
        try {
            executeSQL(db_, readabilityMarks);
        } catch (const StoreError& error) {
            // The marks are a convenience: without them a document is marked from its first count.
            spdlog::warn("the store could not keep the marks of unreadable documents: {}",
                         error.message().toStdString());
        }
        return;
    }
    executeSQL(db_, "BEGIN IMMEDIATE");
    try {
        if (version < 1) {
            executeSQL(db_, schemaV1);
        }
        executeSQL(db_, readabilityMarks);
        executeSQL(db_, "PRAGMA user_version = 1");
        executeSQL(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace Monitoring
