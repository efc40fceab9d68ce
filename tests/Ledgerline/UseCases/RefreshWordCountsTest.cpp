#include "Ledgerline/UseCases/RefreshWordCounts.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"
#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Ledgerline/UseCases/BookmarkRefresher.h"
#include "Ledgerline/UseCases/RefreshFileWordCount.h"
#include "Ledgerline/UseCases/UpdateSchedule.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Monitoring/URL/FilePath.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Monitoring/URL/URLResolver.h"
#include "tests/Ledgerline/CoreData/StoreFixture.h"
#include "tests/Support/StatCalls.h"

#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Ledgerline;
using namespace Monitoring;

namespace {

class RecordingUnmonitorableHandler : public HandlesUnmonitorableURL {
public:
    void handleUnmonitorableURLInfo(const URLInfo& urlInfo) override { fileIDs.push_back(urlInfo.fileID()); }
    std::vector<FileID> fileIDs;
};

class RefreshWordCountsTest : public LedgerlineTest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        registry->registerWordCountStrategy(txtFileWordCountStrategy(), TextFilePathExtensions());
        auto dealer = std::make_shared<FileHandleDealer>(registry);
        locator->setMonitorVendor(
            std::make_shared<MonitorVendor>(dealer, manualUpdatingFileMonitors(publisher)));
        locator->setUnmonitorableURLHandler(unmonitorable);
        refresher = RefreshFileWordCount::create(
            units(), std::make_shared<BookmarkConverter>(std::make_shared<URLResolver>(), dealer));
    }

    QString write(const QString& name, const QByteArray& contents) const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }

    FileID monitor(const QString& name, const QByteArray& contents, bool paused = false) {
        const QString path = write(name, contents);
        const FileID fileID;
        const auto bookmark = Bookmarker().bookmarkFromURL(LocalURL(path), fileID);
        EXPECT_TRUE(inTransaction([&](UnitOfWork& self) {
            CoreDataFileStore store(self);
            store.addFile(NewFile(fileID, name, folder.path(), *bookmark));
            if (paused) {
                DomainEventQueue ignored;
                store.fileWithID(fileID)->pauseMonitoring(ignored);
            }
        }));
        return fileID;
    }

    void refresh() {
        RefreshWordCounts(std::make_shared<UpdateSchedule>(units(), unmonitorable)).refresh();
        finish();
    }

    qlonglong countsOf(const FileID& fileID) const {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM file_word_count WHERE file_id = '%1'")
                          .arg(fileID.identifier()))
            .toLongLong();
    }
    qlonglong newestCountOf(const FileID& fileID) const {
        return scalar(QStringLiteral("SELECT word_count FROM file_word_count WHERE file_id = '%1' "
                                     "ORDER BY date DESC, id DESC LIMIT 1")
                          .arg(fileID.identifier()))
            .toLongLong();
    }
    // The "Word Count Changed" events posted so far, as "old->new" per file.
    QStringList wordCountChanges(const FileID& fileID) const {
        QStringList changes;
        for (const auto& posted : this->posted()) {
            if (posted.name == EventName::wordCountChanged &&
                posted.userInfo.value(UserInfoKey::fileID).toString() == fileID.identifier()) {
                changes << QStringLiteral("%1->%2").arg(
                    posted.userInfo.value(UserInfoKey::oldCount).toString(),
                    posted.userInfo.value(UserInfoKey::newCount).toString());
            }
        }
        return changes;
    }

    std::shared_ptr<WordCountStrategyRegistry> registry = std::make_shared<WordCountStrategyRegistry>();
    std::shared_ptr<RecordingUnmonitorableHandler> unmonitorable =
        std::make_shared<RecordingUnmonitorableHandler>();
    std::shared_ptr<RefreshFileWordCount> refresher;
};

TEST_F(RefreshWordCountsTest, WithoutMonitoredFilesNothingIsPublishedOrStored) {
    refresh();
    EXPECT_TRUE(postedNames().isEmpty());
    EXPECT_EQ(rows("file_word_count"), 0);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(RefreshWordCountsTest, StoresChangedCountsOnlyAndSkipsPausedFiles) {
    const FileID draft = monitor("draft.txt", "one two three");
    const FileID notes = monitor("notes.md", "a b c d e");
    const FileID paused = monitor("paused.txt", "not counted", true);

    refresh();
    EXPECT_EQ(newestCountOf(draft), 3);
    EXPECT_EQ(newestCountOf(notes), 5);
    EXPECT_EQ(countsOf(paused), 0);
    EXPECT_EQ(wordCountChanges(draft), QStringList{"0->3"});

    write("draft.txt", "one two three four");
    refresh();
    EXPECT_EQ(countsOf(draft), 2);
    EXPECT_EQ(newestCountOf(draft), 4);
    EXPECT_EQ(countsOf(notes), 1);
    EXPECT_EQ(wordCountChanges(draft), (QStringList{"0->3", "3->4"}));
    EXPECT_EQ(wordCountChanges(notes), QStringList{"0->5"});
    EXPECT_TRUE(wordCountChanges(paused).isEmpty());
    EXPECT_EQ(postedNames().count(EventName::fileContentsChanged), 4);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(RefreshWordCountsTest, OverlappingRefreshesOfAFileStoreOneRecord) {
    const FileID draft = monitor("draft.txt", "one two");
    refresher->refreshWordCount(draft);
    refresher->refreshWordCount(draft);
    RefreshWordCounts(std::make_shared<UpdateSchedule>(units(), unmonitorable)).refresh();
    RefreshWordCounts(std::make_shared<UpdateSchedule>(units(), unmonitorable)).refresh();
    finish();
    EXPECT_EQ(countsOf(draft), 1);
    EXPECT_EQ(wordCountChanges(draft), QStringList{"0->2"});
}

TEST_F(RefreshWordCountsTest, EventForAFileThatIsNotStoredOnlyLogs) {
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
    sink->set_pattern("%v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    const FileID unknown;
    publisher->publish(FileContentsChanged(unknown));
    finish();
    spdlog::set_default_logger(previous);
    EXPECT_EQ(log.str(), "File " + unknown.identifier().toStdString() +
                             " not found for refreshing; was it deleted at the same time?\n");
    EXPECT_EQ(rows("file_word_count"), 0);
    EXPECT_TRUE(wordCountChanges(unknown).isEmpty());
}

// A document renamed to a name that is not UTF-8 (a byte of a legacy encoding) is still counted, and is
// not announced as missing.
TEST_F(RefreshWordCountsTest, ADocumentWhoseNameIsNotUtf8IsCountedAndNotMissing) {
    const FileID fileID = monitor("draft.txt", "one two");
    const QByteArray renamed = FilePath::encode(folder.path()) + "/Entw\xFCrfe.txt";
    ASSERT_EQ(::rename(FilePath::encode(folder.filePath("draft.txt")).constData(), renamed.constData()), 0);
    const int descriptor = ::open(renamed.constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, " three", 6), 6);
    ::close(descriptor);

    refresh();
    refresh();
    const auto names = postedNames();
    EXPECT_EQ(names.count(EventName::fileMonitorMissing), 0);
    EXPECT_EQ(newestCountOf(fileID), 3);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(RefreshWordCountsTest, MissingFilesAreAnnouncedAndMovedFilesGetANewBookmark) {
    const FileID gone = monitor("gone.txt", "x");
    const FileID moved = monitor("before.txt", "one two three");
    const QByteArray oldBookmark =
        scalar(QStringLiteral("SELECT hex(bookmark_data) FROM monitored_file WHERE "
                              "file_identifier = '%1'")
                   .arg(moved.identifier()))
            .toByteArray();
    ASSERT_TRUE(QFile::remove(folder.filePath("gone.txt")));
    ASSERT_TRUE(QFile::rename(folder.filePath("before.txt"), folder.filePath("after.txt")));

    // The two searches share one refresh's time; a slow machine may spend it on the first, which always
    // runs to its own limits, and leave the other for the next refresh of the same schedule, which
    // searches it first.
    RefreshWordCounts refresher(std::make_shared<UpdateSchedule>(units(), unmonitorable));
    refresher.refresh();
    finish();
    if (!postedNames().contains(EventName::fileMonitorBookmarkUpdated)) {
        refresher.refresh();
        finish();
    }
    const auto names = postedNames();
    EXPECT_GE(names.count(EventName::fileMonitorMissing), 1);
    EXPECT_EQ(names.count(EventName::fileMonitorBookmarkUpdated), 1);
    EXPECT_EQ(countsOf(gone), 0);
    EXPECT_EQ(newestCountOf(moved), 3);
    const QByteArray newBookmark =
        scalar(QStringLiteral("SELECT hex(bookmark_data) FROM monitored_file WHERE "
                              "file_identifier = '%1'")
                   .arg(moved.identifier()))
            .toByteArray();
    EXPECT_NE(newBookmark, oldBookmark);
    EXPECT_TRUE(newBookmark.contains(QByteArray("after.txt").toHex().toUpper()));
}

} // namespace

namespace {

// Counts the reads of each plain-text document, by file name.
class ReadCounter {
public:
    WordCountStrategy counting(WordCountStrategy reader) {
        return [this, reader](const LocalURL& url) {
            {
                std::lock_guard lock(mutex_);
                ++reads_[QFileInfo(url.recordedPath()).fileName()];
            }
            return reader(url);
        };
    }
    int reads(const QString& name) const {
        std::lock_guard lock(mutex_);
        return reads_.value(name);
    }

private:
    mutable std::mutex mutex_;
    QHash<QString, int> reads_;
};

// The refresh as the program composes it: documents unchanged since their count are not read again.
class UnchangedDocumentsTest : public RefreshWordCountsTest {
protected:
    void useFingerprints(std::chrono::nanoseconds settling) {
        registry->registerWordCountStrategy(readCounter.counting(txtFileWordCountStrategy()), "txt");
        fingerprints = std::make_shared<FileFingerprints>(settling);
        refresher = RefreshFileWordCount::create(
            units(),
            std::make_shared<BookmarkConverter>(std::make_shared<URLResolver>(),
                                                std::make_shared<FileHandleDealer>(registry)),
            fingerprints);
    }
    void refreshWithFingerprints() {
        RefreshWordCounts(std::make_shared<UpdateSchedule>(units(), unmonitorable, fingerprints)).refresh();
        finish();
    }
    void setModified(const QString& name, const timespec& modified) const {
        const timespec times[2] = {modified, modified};
        ASSERT_EQ(::utimensat(AT_FDCWD, FilePath::encode(folder.filePath(name)).constData(), times, 0), 0);
    }
    timespec modified(const QString& name) const {
        struct stat info {};
        EXPECT_EQ(::stat(FilePath::encode(folder.filePath(name)).constData(), &info), 0);
        return info.st_mtim;
    }
    // An editor's save: a new file renamed over the old one, given the old file's times.
    void saveAsAnEditorDoes(const QString& name, const QByteArray& contents) const {
        const timespec old = modified(name);
        write("replacement.tmp", contents);
        setModified("replacement.tmp", old);
        ASSERT_EQ(::rename(FilePath::encode(folder.filePath("replacement.tmp")).constData(),
                           FilePath::encode(folder.filePath(name)).constData()),
                  0);
    }

    ReadCounter readCounter;
    std::shared_ptr<FileFingerprints> fingerprints;
};

TEST_F(UnchangedDocumentsTest, OnlyDocumentsChangedSinceTheirCountAreReadAgain) {
    useFingerprints(std::chrono::nanoseconds(0));
    const FileID kept = monitor("kept.txt", "one two three");
    const FileID touched = monitor("touched.txt", "one two three");
    const FileID rewritten = monitor("rewritten.txt", "aaa bbb ccc");
    const FileID replaced = monitor("replaced.txt", "one two");
    refreshWithFingerprints();
    refreshWithFingerprints();
    for (const QString name : {"kept.txt", "touched.txt", "rewritten.txt", "replaced.txt"}) {
        EXPECT_EQ(readCounter.reads(name), 1) << name.toStdString();
    }
    EXPECT_EQ(postedNames().count(EventName::fileContentsChanged), 4);

    // Touched: same contents, another modification time (an earlier one: a later one would be too fresh).
    setModified("touched.txt", timespec{modified("touched.txt").tv_sec - 5, 0});
    // Rewritten to the same size, its modification time set back: only the change time tells.
    const timespec before = modified("rewritten.txt");
    write("rewritten.txt", "aaa bbb_ccc");
    setModified("rewritten.txt", before);
    // Replaced by an editor's save: a new file renamed over it, with the old file's size and times.
    saveAsAnEditorDoes("replaced.txt", "six one");
    refreshWithFingerprints();
    refreshWithFingerprints();
    const std::tuple<const char*, FileID, int, qlonglong> cases[] = {{"kept.txt", kept, 1, 3},
                                                                     {"touched.txt", touched, 2, 3},
                                                                     {"rewritten.txt", rewritten, 2, 2},
                                                                     {"replaced.txt", replaced, 2, 2}};
    for (const auto& [name, fileID, reads, count] : cases) {
        EXPECT_EQ(readCounter.reads(name), reads) << name;
        EXPECT_EQ(newestCountOf(fileID), count) << name;
    }
    EXPECT_TRUE(handler->reports().isEmpty());
}

// File systems stamp times from a coarse clock: a document changed just before it was read is read again.
TEST_F(UnchangedDocumentsTest, ADocumentChangedJustBeforeItWasReadIsReadAgain) {
    useFingerprints(FileFingerprints::defaultSettling);
    monitor("fresh.txt", "one two");
    refreshWithFingerprints();
    refreshWithFingerprints();
    EXPECT_EQ(readCounter.reads("fresh.txt"), 2);
}

// A document found unreadable is not read again while it stays as it was (two 40 MB unreadable files
// cost a second of CPU at every idle minute): its mark stays, and it is read as soon as it changes.
TEST_F(UnchangedDocumentsTest, AnUnreadableDocumentIsReadAgainOnlyOnceItChanged) {
    useFingerprints(std::chrono::nanoseconds(0));
    const FileID fileID = monitor("letter.txt", "Dear friend");
    refreshWithFingerprints();
    write("letter.txt", QByteArray(64, '\x90'));
    setModified("letter.txt", timespec{modified("letter.txt").tv_sec - 5, 0});
    for (int refresh = 0; refresh < 3; ++refresh) {
        refreshWithFingerprints();
    }
    EXPECT_EQ(readCounter.reads("letter.txt"), 2) << "the first count, then once unreadable";
    EXPECT_EQ(postedNames().count(EventName::fileReadabilityChecked), 2);
    EXPECT_EQ(newestCountOf(fileID), 2) << "the history stays";
    // The store keeps the mark, for the window's first showing after a start.
    const auto marks = [this] {
        QHash<QString, QString> reasons;
        EXPECT_TRUE(inTransaction(
            [&](UnitOfWork& self) { reasons = CoreDataFileWordCountReader(self).unreadableReasons(); }));
        return reasons;
    };
    EXPECT_EQ(marks().value(fileID.identifier()), "Penmark can't tell which characters this text file uses.");

    write("letter.txt", "Dear friend, all is well");
    setModified("letter.txt", timespec{modified("letter.txt").tv_sec - 5, 0});
    refreshWithFingerprints();
    refreshWithFingerprints();
    EXPECT_EQ(readCounter.reads("letter.txt"), 3);
    EXPECT_EQ(newestCountOf(fileID), 5);
    EXPECT_TRUE(marks().isEmpty());
}

// Keeps the statements the store thread runs, while it lives.
class StatementTrace {
public:
    explicit StatementTrace(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(
            db_, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* statement, void*) {
                const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
                auto& trace = *static_cast<StatementTrace*>(self);
                std::lock_guard lock(trace.mutex_);
                trace.statements_.append(QString::fromUtf8(sql != nullptr ? sql : "?"));
                return 0;
            },
            this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;
    QStringList statements() const {
        std::lock_guard lock(mutex_);
        return statements_;
    }
    // Those on the table of monitored files.
    int fileRowReads() const { return int(statements().filter(QStringLiteral("\"monitored_file\"")).size()); }

private:
    sqlite3* db_;
    mutable std::mutex mutex_;
    QStringList statements_;
};

// The program's one refresh, kept from minute to minute.
class IdleRefreshTest : public UnchangedDocumentsTest {
protected:
    void SetUp() override {
        UnchangedDocumentsTest::SetUp();
        useFingerprints(std::chrono::nanoseconds(0));
        refreshes = std::make_unique<RefreshWordCounts>(
            std::make_shared<UpdateSchedule>(units(), unmonitorable, fingerprints));
    }
    void minute() {
        refreshes->refresh();
        finish();
    }
    // Changes the contents, with a modification time in the past (nothing settles here anyway).
    void change(const QString& name, const QByteArray& contents) const {
        write(name, contents);
        setModified(name, timespec{modified(name).tv_sec - 5, 0});
    }

    std::unique_ptr<RefreshWordCounts> refreshes;
};

// An idle minute with documents nobody changed: each document is looked at once, none is read, no row of
// the monitored files is read from the store, the store is read once (whether the files changed there),
// no transaction begins and nothing is posted to the main thread.
TEST_F(IdleRefreshTest, AnIdleMinuteLooksAtEachDocumentOnceAndReadsNoRow) {
    for (const QString name : {"one.txt", "two.txt", "three.txt"}) {
        monitor(name, "some words");
    }
    minute();
    minute();
    const StatementTrace trace(root()->persistentStore()->handle());
    const auto statsBefore = StatCalls::count();
    refreshes->refresh();
    root()->waitUntilIdle();
    EXPECT_EQ(mainQueue->drain(), 0U);
    EXPECT_EQ(StatCalls::count() - statsBefore, 3U);
    EXPECT_EQ(trace.fileRowReads(), 0);
    EXPECT_EQ(trace.statements(), QStringList{"PRAGMA data_version"});
    for (const QString name : {"one.txt", "two.txt", "three.txt"}) {
        EXPECT_EQ(readCounter.reads(name), 1) << name.toStdString();
    }
}

// After idle minutes, a document changed, one replaced by an editor's save (a new file with the old one's
// size and times renamed over it) and one deleted are each noticed at the next minute; the others are not
// read again.
TEST_F(IdleRefreshTest, AfterIdleMinutesEveryChangeIsNoticedAtTheNextMinute) {
    const FileID kept = monitor("kept.txt", "one two");
    const FileID changed = monitor("changed.txt", "one two");
    const FileID replaced = monitor("replaced.txt", "one two");
    const FileID deleted = monitor("deleted.txt", "one two");
    for (int idle = 0; idle < 3; ++idle) {
        minute();
    }
    change("changed.txt", "one two three");
    saveAsAnEditorDoes("replaced.txt", "six one");
    ASSERT_TRUE(QFile::remove(folder.filePath("deleted.txt")));
    minute();
    minute();

    const std::tuple<const char*, FileID, int, qlonglong> cases[] = {
        {"kept.txt", kept, 1, 2}, {"changed.txt", changed, 2, 3}, {"replaced.txt", replaced, 2, 2}};
    for (const auto& [name, fileID, reads, count] : cases) {
        EXPECT_EQ(readCounter.reads(name), reads) << name;
        EXPECT_EQ(newestCountOf(fileID), count) << name;
    }
    EXPECT_EQ(wordCountChanges(replaced), QStringList{"0->2"}) << "the same count, not stored again";
    QStringList missing;
    for (const auto& event : posted()) {
        if (event.name == EventName::fileMonitorMissing) {
            missing << event.userInfo.value(UserInfoKey::fileID).toString();
        }
    }
    EXPECT_EQ(missing, QStringList(2, deleted.identifier())) << "announced at each minute it is missing";
    EXPECT_TRUE(handler->reports().isEmpty());
}

// The monitored documents are read from the store again as soon as they change there: a document added,
// paused, removed, moved or changed by another program's connection between two minutes is refreshed as
// it now stands.
TEST_F(IdleRefreshTest, AMinuteSeesTheDocumentsAsTheStoreHoldsThemNow) {
    const FileID moved = monitor("moved.txt", "one two");
    const FileID paused = monitor("paused.txt", "one two");
    const FileID removed = monitor("removed.txt", "one two");
    const FileID elsewhere = monitor("elsewhere.txt", "one two");
    minute();

    // Another connection to the store (a person's sqlite3 shell) pauses one.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           QStringLiteral("UPDATE monitored_file SET paused = 1 WHERE file_identifier = '%1'")
                               .arg(elsewhere.identifier())
                               .toUtf8()
                               .constData(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    change("elsewhere.txt", "one two three four");
    minute();

    const FileID added = monitor("added.txt", "one two three");
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileStore store(self);
        DomainEventQueue ignored;
        store.fileWithID(paused)->pauseMonitoring(ignored);
        store.removeFile(removed);
    }));
    for (const QString name : {"paused.txt", "removed.txt"}) {
        change(name, "one two three four");
    }
    ASSERT_TRUE(QFile::rename(folder.filePath("moved.txt"), folder.filePath("renamed.txt")));
    minute();
    // The moved document was found by a search and its bookmark renewed: from now on it is at its place.
    minute();
    minute();

    const std::tuple<const char*, FileID, int, qlonglong> cases[] = {{"added.txt", added, 1, 3},
                                                                     {"paused.txt", paused, 1, 2},
                                                                     {"removed.txt", removed, 1, 2},
                                                                     {"elsewhere.txt", elsewhere, 1, 2},
                                                                     {"renamed.txt", moved, 1, 2}};
    for (const auto& [name, fileID, reads, count] : cases) {
        EXPECT_EQ(readCounter.reads(name), reads) << name;
        EXPECT_EQ(newestCountOf(fileID), count) << name;
    }
    EXPECT_EQ(readCounter.reads("moved.txt"), 1);
    EXPECT_TRUE(unmonitorable->fileIDs.empty());
    EXPECT_EQ(postedNames().count(EventName::fileMonitorMissing), 0);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(RefreshWordCountsTest, StaleBookmarkThatCannotBeRenewedIsAnnouncedAsMissing) {
    const QString path = write("vanishing.txt", "one");
    const FileID fileID;
    const URLInfo info(fileID, LocalURL(path), true);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileStore fileStore(self);
        BookmarkRefresher(fileStore, *publisher).refreshStaleBookmarkOfURLInfo(info);
    }));
    ASSERT_EQ(postedNames(), QStringList{EventName::fileMonitorMissing});
    EXPECT_EQ(posted().front().userInfo.value(UserInfoKey::fileID).toString(), fileID.identifier());
}

} // namespace
