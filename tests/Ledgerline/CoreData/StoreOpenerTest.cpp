#include "Ledgerline/CoreData/StoreOpener.h"

#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "StoreFixture.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Ledgerline;
using namespace std::chrono_literals;
using KeptAside = StoreOpening::KeptAside;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Runs SQL on a connection of its own, as another program would.
void runSQL(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of ours holding `rows` counts, closed (its log written back into it).
void makeStore(const QString& path, int rows) {
    auto connection = Monitoring::StoreConnection::open(path);
    Monitoring::executeSQL(connection->handle(), "BEGIN");
    for (int row = 0; row < rows; ++row) {
        Monitoring::executeSQL(connection->handle(),
                               "INSERT INTO file_word_count (file_id, word_count, date) "
                               "VALUES ('a file of some length to fill pages', 1000, 1)");
    }
    Monitoring::executeSQL(connection->handle(), "COMMIT");
}

struct BadStore {
    const char* name;
    std::function<void(const QString& path)> make;
    KeptAside keptAside;
    bool regularFile = true;
    bool unlessPrivileged = false; // the owner's missing write permission means nothing to root
};

void PrintTo(const BadStore& store, std::ostream* out) {
    *out << store.name;
}

class DamagedStoreTest : public LedgerlineTest::StoreFixture, public testing::WithParamInterface<BadStore> {
protected:
    // Ends the fixture's store and leaves its path free.
    void closeStore() {
        finish();
        locator->setManagedObjectContext(nullptr);
        stack.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(storePath() + QLatin1String(suffix));
        }
    }
    void openStack(std::chrono::milliseconds busyWait = 5s) {
        stack = std::make_unique<PersistentStack>(
            storePath(), PersistentStack::modelURLForModelName(QStringLiteral("FileWordCount")),
            StoreOpener(busyWait));
        locator->setManagedObjectContext(stack->managedObjectContext());
    }
    QStringList keptFiles() const {
        return QDir(QFileInfo(storePath()).path())
            .entryList({QStringLiteral("FileWordCount.sqlite.damaged-*")}, QDir::AllEntries | QDir::System);
    }
};

TEST_P(DamagedStoreTest, IsKeptAsideWithItsJournalsAndANewStoreWorks) {
    if (GetParam().unlessPrivileged && ::geteuid() == 0) {
        GTEST_SKIP() << "root may write a read-only file";
    }
    closeStore();
    GetParam().make(storePath());
    writeBytes(storePath() + "-wal", "an old log");
    writeBytes(storePath() + "-shm", "an old index");
    const QByteArray before = GetParam().regularFile ? contentsOf(storePath()) : QByteArray();
    const mode_t typeBefore = modeOf(storePath()) & S_IFMT;

    openStack();

    const StoreOpening& opening = stack->opening();
    EXPECT_EQ(opening.keptAside, GetParam().keptAside);
    EXPECT_FALSE(opening.keptAsideProblem.isEmpty());
    ASSERT_TRUE(opening.keptAsidePath.startsWith(storePath() + ".damaged-"))
        << opening.keptAsidePath.toStdString();
    EXPECT_EQ(modeOf(opening.keptAsidePath) & S_IFMT, typeBefore);
    if (GetParam().regularFile) {
        EXPECT_EQ(contentsOf(opening.keptAsidePath), before);
    }
    EXPECT_EQ(contentsOf(opening.keptAsidePath + "-wal"), "an old log");
    // The -shm file only indexes the log: SQLite may rebuild it, but it goes with the store.
    EXPECT_TRUE(QFileInfo::exists(opening.keptAsidePath + "-shm"));
    EXPECT_EQ(keptFiles().size(), 3) << keptFiles().join(' ').toStdString();

    // A new store took its place and keeps what is stored.
    ASSERT_NE(root(), nullptr);
    ASSERT_TRUE(inTransaction([](UnitOfWork& self) {
        Monitoring::executeSQL(self.managedObjectContext()->connection()->handle(),
                               "INSERT INTO file_group (group_identifier, title) VALUES "
                               "('5C9F0B3E-2D7A-4E61-9A2B-0C1D2E3F4A5B', 'new')");
    }));
    EXPECT_EQ(rows("file_group"), 1);
    EXPECT_TRUE(S_ISREG(modeOf(storePath())));
    EXPECT_EQ(modeOf(storePath()) & 0777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    testing::Values(BadStore{"garbage", [](const QString& path) { writeBytes(path, QByteArray(8192, 'x')); },
                             KeptAside::damaged},
                    BadStore{"zeros", [](const QString& path) { writeBytes(path, QByteArray(8192, '\0')); },
                             KeptAside::damaged},
                    BadStore{"truncated",
                             [](const QString& path) {
                                 makeStore(path, 2000);
                                 ASSERT_GT(QFileInfo(path).size(), qint64{3} * 4096);
                                 ASSERT_TRUE(QFile::resize(path, qint64{2} * 4096));
                             },
                             KeptAside::damaged},
                    BadStore{"clashing schema",
                             [](const QString& path) {
                                 runSQL(path,
                                        "CREATE TABLE monitored_file (path TEXT); PRAGMA user_version = 1;");
                             },
                             KeptAside::foreign},
                    BadStore{"newer version",
                             [](const QString& path) {
                                 makeStore(path, 1);
                                 runSQL(path, "PRAGMA user_version = 2");
                             },
                             KeptAside::newer},
                    BadStore{"foreign, version 0",
                             [](const QString& path) { runSQL(path, "CREATE TABLE notes (body TEXT);"); },
                             KeptAside::foreign},
                    BadStore{"foreign, version 1",
                             [](const QString& path) {
                                 runSQL(path, "CREATE TABLE notes (body TEXT); PRAGMA user_version = 1;");
                             },
                             KeptAside::foreign},
                    BadStore{"fifo",
                             [](const QString& path) {
                                 ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                             },
                             KeptAside::damaged, false},
                    BadStore{"folder",
                             [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); },
                             KeptAside::damaged, false}),
    [](const testing::TestParamInfo<BadStore>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A store this user may not write (another user's, with its folder open to all) is no damaged store:
// it is left in place, unchanged, and the opening says it can't be written. Run as an unprivileged user
// (root may write any file).
TEST_F(DamagedStoreTest, AStoreThisUserMayNotWriteIsLeftInPlace) {
    closeStore();
    makeStore(storePath(), 3);
    const QByteArray before = contentsOf(storePath());
    const QByteArray folderPath = QFile::encodeName(QFileInfo(storePath()).path());
    ASSERT_EQ(::chmod(QFile::encodeName(storePath()).constData(), 0444), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(folderPath.constData(), 0777), 0);
    }
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(10);
        }
        const StoreOpening opening = StoreOpener(100ms).open(storePath());
        int code = 0;
        code |= opening.connection ? 1 : 0;
        code |= opening.unwritable ? 0 : 2;
        code |= opening.keptAside == KeptAside::no && opening.keptAsidePath.isEmpty() ? 0 : 4;
        code |= opening.problem.contains(QStringLiteral("can't be written")) ? 0 : 8;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: not unwritable, 4: kept aside, 8: no reason";
    EXPECT_EQ(contentsOf(storePath()), before);
    EXPECT_TRUE(keptFiles().isEmpty()) << keptFiles().join(' ').toStdString();

    // Whoever may write it still has the store, with its counts.
    ASSERT_EQ(::chmod(QFile::encodeName(storePath()).constData(), 0600), 0);
    openStack();
    EXPECT_EQ(rows("file_word_count"), 3);
}

// Another program holds the store: in write-ahead mode (ours) or before it ever was (a store left by an
// older run in rollback mode).
class BusyStoreTest : public DamagedStoreTest {
protected:
    // Holds an exclusive lock on the store from another connection, on a thread of its own, until
    // `release` returns.
    std::thread holdLock(std::function<void()> release) {
        std::promise<void> locked;
        auto isLocked = locked.get_future();
        std::thread holder(
            [path = storePath(), release = std::move(release), locked = std::move(locked)]() mutable {
                sqlite3* db = nullptr;
                sqlite3_open(QFile::encodeName(path).constData(), &db);
                sqlite3_exec(db,
                             "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "INSERT INTO file_group (group_identifier) VALUES ('held');",
                             nullptr, nullptr, nullptr);
                locked.set_value();
                release();
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            });
        isLocked.wait();
        return holder;
    }
};

TEST_F(BusyStoreTest, IsWaitedForAndNeverMoved) {
    for (const char* journal : {"PRAGMA journal_mode=WAL", "PRAGMA journal_mode=DELETE"}) {
        SCOPED_TRACE(journal);
        closeStore();
        makeStore(storePath(), 1);
        runSQL(storePath(), journal);
        // Let go while the opener waits, which it does for up to a minute here.
        std::thread holder = holdLock([] { std::this_thread::sleep_for(800ms); });

        openStack(60s);
        holder.join();

        EXPECT_EQ(stack->opening().keptAside, KeptAside::no);
        EXPECT_TRUE(keptFiles().isEmpty()) << keptFiles().join(' ').toStdString();
        ASSERT_NE(root(), nullptr);
        EXPECT_EQ(rows("file_word_count"), 1);
        EXPECT_EQ(rows("file_group"), 1); // what the other program stored
        EXPECT_EQ(scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    }
}

TEST_F(BusyStoreTest, ThatStaysBusyLeavesNoStoreForTheRunAndIsNotMoved) {
    closeStore();
    makeStore(storePath(), 1);
    runSQL(storePath(), "PRAGMA journal_mode=DELETE");
    const QByteArray before = contentsOf(storePath());
    // Held until the opener has given up.
    std::promise<void> giveBack;
    std::thread holder = holdLock([given = giveBack.get_future().share()] { given.wait(); });

    const auto started = std::chrono::steady_clock::now();
    openStack(300ms);
    const auto waited = std::chrono::steady_clock::now() - started;
    giveBack.set_value();
    holder.join();

    EXPECT_EQ(root(), nullptr);
    EXPECT_TRUE(stack->opening().busy);
    EXPECT_FALSE(stack->opening().problem.isEmpty());
    // It waited for its limit and then gave up (the bound is far above the limit, not a measure of speed).
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 60s);
    EXPECT_TRUE(keptFiles().isEmpty()) << keptFiles().join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(storePath()).isFile());
    // The fixture ends with a store of its own.
    openStack();
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(rows("file_word_count"), 1);
}

TEST_F(DamagedStoreTest, AStoreOthersCouldReadIsMadePrivateWithItsJournals) {
    closeStore();
    makeStore(storePath(), 1);
    writeBytes(storePath() + "-shm", QByteArray(32768, '\0'));
    for (const char* suffix : {"", "-shm"}) {
        ASSERT_EQ(::chmod(QFile::encodeName(storePath() + suffix).constData(), 0644), 0);
    }

    openStack();

    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(stack->opening().keptAside, KeptAside::no);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(modeOf(storePath() + suffix) & 0777, 0600u) << suffix;
    }
    EXPECT_EQ(rows("file_word_count"), 1);
}

} // namespace
