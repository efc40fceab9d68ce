#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKApplicationPersistor.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Engine/Records/PMKInMemoryDataStore.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Penmark/Engine/Scores/PMKApplicationScores.h"
#include "Platform/PropertyList/FileIdentity.h"
#include "Platform/PropertyList/PropertyListFile.h"
#include "Platform/PropertyList/PropertyListWriter.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Platform/PropertyList/PlistlibRoundTrip.h"
#include "tests/Support/LeftEarlier.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QVariantList counts(quint64 firstSlot, int size = 24) {
    QVariantList list;
    for (int i = 0; i < size; ++i) {
        list.append(i == 0 ? firstSlot : quint64(i));
    }
    return list;
}

QVariantMap element(const QString& identifier, quint64 firstSlot = 0) {
    return {{"id", identifier}, {"counts", counts(firstSlot)}};
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// As another program (or a crash) left the file, earlier.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(leftEarlier(path));
}

PMKApplicationRef app(const QString& identifier, const QString& name = QStringLiteral("Name")) {
    return PMKApplication::application(
        name, PMKApplicationId(identifier),
        PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), identifier));
}

// A store that counts writes and fails the ones it is told to.
class ScriptedStore : public PMKInMemoryDataStore {
public:
    bool store(const QVariantMap& entry) override {
        ++writes;
        if (writes == failingWrite) {
            return false;
        }
        return PMKInMemoryDataStore::store(entry);
    }
    int writes = 0;
    int failingWrite = 0;
};

class RecordStoreTest : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath("Penmark"); }
    QString file(const QString& name) const { return QDir(folder()).filePath(name); }
    QDateTime day(int y, int m, int d) const { return QDate(y, m, d).startOfDay(); }

    QTemporaryDir dir;
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"));
};

TEST_F(RecordStoreTest, StoreTakesExactlyOneEntryAndMergesItOverTheOthers) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    PMKFilesystemDataStore store(file("word_count_stats.plist"));
    EXPECT_FALSE(store.store({}));
    EXPECT_FALSE(store.store({{"2021-01-01", counts(1)}, {"2021-01-02", counts(2)}}));
    EXPECT_FALSE(QFileInfo::exists(store.path()));

    ASSERT_TRUE(store.store({{"2021-01-01", counts(1)}}));
    EXPECT_EQ(store.all(), (QVariantMap{{"2021-01-01", counts(1)}}));
    ASSERT_TRUE(store.store({{"2021-01-02", counts(2)}}));
    ASSERT_TRUE(store.store({{"2021-01-02", counts(3)}}));
    EXPECT_EQ(store.all(), (QVariantMap{{"2021-01-01", counts(1)}, {"2021-01-02", counts(3)}}));

    const QByteArray before = readAll(store.path());
    EXPECT_FALSE(store.store({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(readAll(store.path()), before);
}

TEST_F(RecordStoreTest, MergesSeeWhatOthersWroteBetweenThem) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    PMKFilesystemDataStore store(file("app_records.plist"));
    ASSERT_TRUE(store.store({{"2021-01-01", counts(1)}}));

    // Another writer replaces the file; the next merge keeps its entry.
    PMKFilesystemDataStore other(file("app_records.plist"));
    ASSERT_TRUE(other.store({{"2021-01-02", counts(2)}}));
    ASSERT_TRUE(store.findForKey("2021-01-02"));
    EXPECT_EQ(store.findForKey("2021-01-02")->value("2021-01-02"), counts(2));
    ASSERT_TRUE(store.store({{"2021-01-03", counts(3)}}));
    EXPECT_EQ(other.findForKey("2021-01-03")->value("2021-01-03"), counts(3));
    EXPECT_EQ(store.all().keys(), (QStringList{"2021-01-01", "2021-01-02", "2021-01-03"}));

    // The file is damaged in place between two merges: it is kept aside, not written over.
    writeAll(file("app_records.plist"), "scribbled over");
    ASSERT_TRUE(store.store({{"2021-01-04", counts(4)}}));
    EXPECT_EQ(store.all().keys(), QStringList{"2021-01-04"});
    EXPECT_EQ(QDir(folder()).entryList({"app_records.plist.damaged-*"}, QDir::Files).size(), 1);

    // Deleting after a merge works on the file as written.
    EXPECT_TRUE(store.deleteForKey("2021-01-04"));
    EXPECT_FALSE(store.deleteForKey("2021-01-04"));
    EXPECT_TRUE(store.all().isEmpty());
}

TEST_F(RecordStoreTest, ASaveWithNothingNewLeavesTheFileAsItIs) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    PMKFilesystemDataStore store(file("word_count_stats.plist"));
    auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(store.path()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    ASSERT_TRUE(store.store({{"2021-01-01", counts(1)}}));
    ASSERT_TRUE(store.store({{"2021-01-02", counts(2)}}));
    const auto written = inode();
    ASSERT_NE(written, ino_t(0));

    // Every write replaces the file; the same counts again are not written.
    ASSERT_TRUE(store.store({{"2021-01-02", counts(2)}}));
    EXPECT_EQ(inode(), written);
    ASSERT_TRUE(store.store({{"2021-01-02", counts(3)}}));
    EXPECT_NE(inode(), written);
    EXPECT_EQ(store.all(), (QVariantMap{{"2021-01-01", counts(1)}, {"2021-01-02", counts(3)}}));

    // A file changed by someone else is merged into and written, even with the same counts.
    PMKFilesystemDataStore other(store.path());
    ASSERT_TRUE(other.store({{"2021-01-03", counts(4)}}));
    ASSERT_TRUE(store.store({{"2021-01-02", counts(3)}}));
    EXPECT_EQ(store.all().keys(), (QStringList{"2021-01-01", "2021-01-02", "2021-01-03"}));
}

TEST_F(RecordStoreTest, FindAndDeleteAnswerNothingForAbsentKeysWithoutWriting) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    PMKFilesystemDataStore store(file("applications.plist"));
    EXPECT_FALSE(store.findForKey("absent"));
    EXPECT_FALSE(store.deleteForKey("absent"));
    EXPECT_FALSE(QFileInfo::exists(store.path()));

    ASSERT_TRUE(store.store({{"a", QVariantMap{{"id", "a"}}}}));
    ASSERT_TRUE(store.findForKey("a"));
    EXPECT_EQ(*store.findForKey("a"), (QVariantMap{{"a", QVariantMap{{"id", "a"}}}}));
    EXPECT_TRUE(store.deleteForKey("a"));
    EXPECT_FALSE(store.findForKey("a"));
    EXPECT_TRUE(store.all().isEmpty());
}

TEST_F(RecordStoreTest, FilesArePrivateAndPythonReadsThemBackUnchanged) {
    auto repository = repositories->dailyAppRecordRepository();
    ASSERT_TRUE(repository->dataStore()->store(
        {{"2021-03-05", QVariantList{element("org.example.Writer", 7), element("Terminal & <Co>", 9)}}}));
    ASSERT_TRUE(repository->dataStore()->store({{"2021-03-06", QVariantList{}}}));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(file("app_records.plist")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const QString failure = plistlibRoundTrip(file("app_records.plist"), dir.filePath("python.plist"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const auto python = PropertyListFile::read(dir.filePath("python.plist"));
    ASSERT_EQ(python.state, PropertyListFile::State::Read);
    EXPECT_EQ(python.dictionary, repository->dataStore()->all());
}

TEST_F(RecordStoreTest, DamagedFileIsKeptAsideBeforeTheNextWrite) {
    QDir().mkpath(folder());
    writeAll(file("word_count_stats.plist"), "garbage that is no property list");
    auto repository = repositories->dailyTotalRecordRepository();
    EXPECT_FALSE(repository->findByDate(day(2021, 3, 5)));

    const auto record =
        std::make_shared<PMKDailyTotalRecord>(PMKWordCountFactory().createDailyWordCount(), day(2021, 3, 5));
    record->wordCount()->nextIncrement();
    ASSERT_TRUE(repository->save(record.get()));

    const QStringList damaged = QDir(folder()).entryList({"word_count_stats.plist.damaged-*"}, QDir::Files);
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_EQ(readAll(file(damaged.first())), "garbage that is no property list");
    const auto fresh = repository->findByDate(day(2021, 3, 5));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->wordCount()->count(), 1u);

    // Deleting does not read a damaged file as empty and write over it either.
    writeAll(file("applications.plist"), "<plist><dict><key>a</key>");
    EXPECT_FALSE(repositories->applicationRepository()->removeApplicationById(PMKApplicationId("a")));
    EXPECT_EQ(readAll(file("applications.plist")), "<plist><dict><key>a</key>");
}

TEST_F(RecordStoreTest, WithoutADataFolderEveryWriteFailsAndNothingLandsAtTheRoot) {
    writeAll(dir.filePath("blocker"), "a file where the data folder should be");
    PMKRepositories blocked(std::make_shared<FakeWorkspace>(), dir.filePath("blocker/Penmark"));
    EXPECT_EQ(blocked.defaultFilePathAppending("word_count_stats.plist"), QString());

    const auto record =
        std::make_shared<PMKDailyTotalRecord>(PMKWordCountFactory().createDailyWordCount(), day(2021, 3, 5));
    EXPECT_FALSE(blocked.dailyTotalRecordRepository()->save(record.get()));
    EXPECT_FALSE(blocked.applicationRepository()->saveApplications({app("a")}));
    auto icons = PMKApplicationIcons::applicationIcons();
    icons->addApplicationIcon(app("a")->icon());
    EXPECT_FALSE(blocked.applicationIconRepository()->saveApplicationIcons(icons.get()));
    for (const char* name : {"/word_count_stats.plist", "/applications.plist", "/application_icons"}) {
        EXPECT_FALSE(QFileInfo::exists(name)) << name;
    }

    // The standard folder follows XDG_DATA_HOME; an unusable one fails the same way.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("blocker")));
    PMKRepositories standard(std::make_shared<FakeWorkspace>());
    EXPECT_FALSE(standard.dailyTotalRecordRepository()->save(record.get()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("xdg")));
    EXPECT_EQ(PMKRepositories(std::make_shared<FakeWorkspace>()).applicationSupportDirectory(),
              dir.filePath("xdg/Penmark"));
    qputenv("XDG_DATA_HOME", saved);
}

TEST_F(RecordStoreTest, RecordsRoundTripThroughTheRepositories) {
    auto applications = repositories->applicationRepository();
    ASSERT_TRUE(applications->saveApplications({app("a", "Alpha"), app("b", "Beta")}));

    auto records = repositories->dailyAppRecordRepository();
    PMKApplicationScores scores;
    scores.increaseScoreOfApplication(app("a"));
    scores.increaseScoreOfApplication(app("a"));
    scores.increaseScoreOfApplication(app("b"));
    const auto set = PMKDailyAppRecordFactory(
                         repositories->dailyAppRecordRepository()->recordFactory()->applicationScoreFactory())
                         .createRecordSetForDate(day(2021, 3, 5), scores.allScores());
    EXPECT_FALSE(records->save(nullptr));
    EXPECT_FALSE(records->save(PMKDailyAppRecordSet::recordSet().get()));
    ASSERT_TRUE(records->save(set.get()));

    const auto found = records->findAllByDate(day(2021, 3, 5).addSecs(qint64{3600} * 15));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->count(), 2u);
    for (const auto& record : found->toSet()) {
        EXPECT_EQ(record->count(), record->application()->identifier() == "a" ? 2u : 1u);
    }
    EXPECT_EQ(found->sharedDate(), day(2021, 3, 5).addSecs(qint64{3600} * 15));
    EXPECT_FALSE(records->findAllByDate(day(2021, 3, 6)));
    EXPECT_FALSE(records->findAllByDate(QDateTime()));
    EXPECT_EQ(repositories->applicationRepository()->findById(PMKApplicationId("a"))->name(), "Alpha");
}

TEST_F(RecordStoreTest, FirstAndLastOrderDayKeysAsStringsAndEmptyDaysStillCount) {
    auto records = repositories->dailyAppRecordRepository();
    EXPECT_TRUE(records->isEmpty());
    EXPECT_FALSE(records->first());
    EXPECT_FALSE(records->last());

    ASSERT_TRUE(records->dataStore()->store({{"2021-01-01", QVariantList{}}}));
    ASSERT_TRUE(records->dataStore()->store({{"2020-12-31", QVariantList{}}}));
    EXPECT_FALSE(records->isEmpty());
    const auto first = records->first();
    const auto last = records->last();
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_TRUE(first->isEmpty());
    EXPECT_FALSE(first->sharedDate().isValid());
    EXPECT_EQ(records->dataStore()->all().firstKey(), "2020-12-31");
    ASSERT_TRUE(records->findAllByDate(day(2021, 1, 1)));
    EXPECT_TRUE(records->findAllByDate(day(2021, 1, 1))->isEmpty());
}

TEST_F(RecordStoreTest, RemovingAnApplicationRewritesEveryDayItHadAndKeepsEmptiedDays) {
    ASSERT_TRUE(repositories->applicationRepository()->saveApplications({app("a"), app("b")}));
    auto records = repositories->dailyAppRecordRepository();
    ASSERT_TRUE(records->dataStore()->store({{"2021-01-01", QVariantList{element("a"), element("b")}}}));
    ASSERT_TRUE(records->dataStore()->store({{"2021-01-02", QVariantList{element("a")}}}));
    ASSERT_TRUE(records->dataStore()->store({{"2021-01-03", QVariantList{element("b")}}}));

    const QByteArray before = readAll(file("app_records.plist"));
    ASSERT_TRUE(records->removeAppRecordsOfApplication(PMKApplicationId("absent")));
    records->dataStore()->waitForChanges();
    EXPECT_EQ(readAll(file("app_records.plist")), before);

    // The file's days are written on another thread; today's (in the journal) at once.
    ASSERT_TRUE(records->removeAppRecordsOfApplication(PMKApplicationId("a")));
    records->dataStore()->waitForChanges();
    EXPECT_EQ(records->dataStore()->all(), (QVariantMap{{"2021-01-01", QVariantList{element("b")}},
                                                        {"2021-01-02", QVariantList{}},
                                                        {"2021-01-03", QVariantList{element("b")}}}));
    // A fold at once after a removal (the quit) waits for it: neither loses the other's days.
    ASSERT_TRUE(records->removeAppRecordsOfApplication(PMKApplicationId("b")));
    EXPECT_EQ(records->dataStore()->findForKey("2021-01-03")->first(), QVariantList{});
    ASSERT_TRUE(records->dataStore()->foldJournal());
    EXPECT_FALSE(QFileInfo::exists(file("app_records.plist.journal")));
    EXPECT_EQ(PropertyListFile::read(file("app_records.plist")).dictionary,
              (QVariantMap{{"2021-01-01", QVariantList{}},
                           {"2021-01-02", QVariantList{}},
                           {"2021-01-03", QVariantList{}}}));
    EXPECT_EQ(plistlibRoundTrip(file("app_records.plist"), dir.filePath("removed.python")), QString());

    auto memory = std::make_shared<PMKInMemoryDataStore>();
    ASSERT_TRUE(memory->store({{"2021-01-01", QVariantList{element("a")}}}));
    PMKDailyAppRecordRepository inMemory(memory, records->recordFactory());
    EXPECT_FALSE(inMemory.removeAppRecordsOfApplication(PMKApplicationId("absent")));
    EXPECT_TRUE(inMemory.removeAppRecordsOfApplication(PMKApplicationId("a")));
    EXPECT_EQ(memory->all(), (QVariantMap{{"2021-01-01", QVariantList{}}}));
}

TEST_F(RecordStoreTest, SavingApplicationsWritesOncePerApplicationAndStopsAtTheFirstFailure) {
    auto store = std::make_shared<ScriptedStore>();
    PMKApplicationRepository repository(store, repositories->applicationRepository()->applicationFactory());
    EXPECT_FALSE(repository.saveApplications(static_cast<const PMKApplications*>(nullptr)));
    EXPECT_TRUE(repository.saveApplications(PMKApplications::applications().get()));
    EXPECT_EQ(store->writes, 0);

    auto three = PMKApplications::applicationsWithSet({app("a"), app("b"), app("c")});
    EXPECT_TRUE(repository.saveApplications(three.get()));
    EXPECT_EQ(store->writes, 3);

    store->writes = 0;
    store->failingWrite = 2;
    store->contents()->clear();
    EXPECT_FALSE(repository.saveApplications(three.get()));
    EXPECT_EQ(store->writes, 2);
    EXPECT_EQ(store->all().keys(), QStringList{"a"});
}

TEST_F(RecordStoreTest, StoredApplicationsThatCannotBeRebuiltAreSkippedAndLeftInTheFile) {
    auto applications = repositories->applicationRepository();
    ASSERT_TRUE(applications->saveApplications({app("a", "Alpha")}));
    ASSERT_TRUE(applications->dataStore()->store({{"broken", QVariantMap{{"id", "broken"}}}}));
    const auto all = applications->allApplications();
    EXPECT_EQ(all->count(), 1u);
    EXPECT_FALSE(applications->findById(PMKApplicationId("broken")));
    EXPECT_TRUE(applications->dataStore()->findForKey("broken"));
    EXPECT_TRUE(applications->removeApplicationById(PMKApplicationId("a")));
    EXPECT_FALSE(applications->removeApplicationById(PMKApplicationId("a")));
}

TEST_F(RecordStoreTest, WindowRepositoriesReadDaysAsTheyAreNowWithApplicationsReadOnce) {
    ASSERT_TRUE(repositories->applicationRepository()->saveApplications({app("a", "Alpha")}));
    auto records = repositories->dailyAppRecordRepository();
    ASSERT_TRUE(records->dataStore()->store({{"2021-01-01", QVariantList{element("a", 5)}}}));

    auto cached = repositories->cachedDailyAppRecordRepository();
    ASSERT_TRUE(records->dataStore()->store({{"2021-01-01", QVariantList{element("a", 50)}}}));
    ASSERT_TRUE(repositories->applicationRepository()->saveApplications({app("a", "Renamed")}));

    auto old = cached->findAllByDate(day(2021, 1, 1));
    ASSERT_TRUE(old);
    ASSERT_EQ(old->count(), 1u);
    EXPECT_EQ(old->toSet().front()->applicationScore()->wordCount()->integerValueFragments().front(), 50u);

    auto fresh = repositories->cachedDailyAppRecordRepository()->findAllByDate(day(2021, 1, 1));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->toSet().front()->applicationScore()->wordCount()->integerValueFragments().front(), 50u);
    EXPECT_EQ(fresh->toSet().front()->application()->name(), "Renamed");

    auto cachedApplications = repositories->cachedApplicationRepository();
    EXPECT_EQ(cachedApplications->allApplications()->count(), 1u);
    ASSERT_TRUE(repositories->applicationRepository()->saveApplications({app("b")}));
    EXPECT_EQ(cachedApplications->allApplications()->count(), 1u);
    EXPECT_EQ(cachedApplications->findById(PMKApplicationId("b"))->identifier(), "b");
}

TEST_F(RecordStoreTest, PersistorStoresApplicationsWithIconsAndRemovesBoth) {
    auto applications = repositories->applicationRepository();
    auto icons = repositories->applicationIconRepository();
    PMKApplicationPersistor persistor;
    EXPECT_TRUE(
        persistor.saveApplications(*PMKApplications::applicationsWithSet({app("a")}), *applications, *icons));
    EXPECT_TRUE(QFileInfo::exists(file("application_icons/a.icns")));
    EXPECT_FALSE(applications->findById(PMKApplicationId("a"))->icon()->isPlaceholder());

    EXPECT_TRUE(persistor.removeApplication(PMKApplicationId("a"), *applications, *icons));
    EXPECT_FALSE(QFileInfo::exists(file("application_icons/a.icns")));
    EXPECT_FALSE(applications->findById(PMKApplicationId("a")));
}

TEST(RepositoriesTest, InMemoryModeSharesOneStorePerFileAndTouchesNoDisk) {
    QTemporaryDir dir;
    auto repositories = std::make_shared<PMKRepositories>(
        std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"), PMKRepositories::Storage::inMemory);
    ASSERT_TRUE(
        repositories->dailyAppRecordRepository()->dataStore()->store({{"2021-01-01", QVariantList{}}}));
    EXPECT_FALSE(repositories->dailyAppRecordRepository()->isEmpty());
    EXPECT_TRUE(repositories->dailyTotalRecordRepository()->dataStore()->all().isEmpty());
    EXPECT_EQ(repositories->applicationIconImageLoader()->searchPath(), "/dev/null");
    EXPECT_EQ(repositories->removeLeftoversOfInterruptedSaves(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Penmark/app_records.plist")));

    auto first = PMKRepositories::defaultInstance();
    EXPECT_EQ(PMKRepositories::defaultInstance(), first);
    PMKRepositories::resetDefaultInstance();
    EXPECT_NE(PMKRepositories::defaultInstance(), first);
}

// The factories the registry makes work with the workspace it was given, never with the shared one.
TEST(RepositoriesTest, FactoriesItMakesUseTheGivenWorkspace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("org.example.Writer.desktop");
    writeAll(path, "[Desktop Entry]\nType=Application\nName=Writer\n");
    auto workspace = std::make_shared<FakeWorkspace>();
    workspace->fileIcons.insert(path, IconImage::blank(QSize(32, 32)));
    PMKRepositories repositories(workspace, dir.filePath("Penmark"));
    EXPECT_EQ(repositories.workspace(), workspace);
    for (const auto& factory : {repositories.applicationRepository()->applicationFactory(),
                                repositories.cachedApplicationRepository()->applicationFactory()}) {
        const auto writer = factory->createApplicationFromAppAtURL(path);
        ASSERT_TRUE(writer);
        EXPECT_EQ(writer->icon()->image().size(), QSizeF(32, 32));
    }
    EXPECT_DEATH(PMKRepositories(nullptr), "without a workspace");
}

} // namespace

// A day of minute saves goes to the journal beside the file and leaves the file untouched; the day change
// and the quit fold it in, and the file is then what the full writer writes for the same days, as
// Python's plistlib reads both.
TEST_F(RecordStoreTest, TodaysSavesGoToTheJournalAndTheFoldedFileEqualsTheFullWritersFile) {
    QVariantMap days;
    for (int back = 1; back <= 400; ++back) {
        days.insert(
            QDate(2021, 3, 5).addDays(-back).toString(Qt::ISODate),
            QVariantList{element("org.example.Writer", quint64(back)), element("Terminal & <Co>", 3)});
    }
    QDir().mkpath(folder());
    ASSERT_TRUE(PropertyListFile::write(file("app_records.plist"), days));
    const auto before = FileIdentity::of(file("app_records.plist"));

    auto store = repositories->dailyAppRecordRepository()->dataStore();
    for (quint64 minute = 1; minute <= 5; ++minute) {
        ASSERT_TRUE(store->store({{"2021-03-05", QVariantList{element("org.example.Writer", minute)}}}));
        EXPECT_EQ(FileIdentity::of(file("app_records.plist")), before);
        EXPECT_LT(QFileInfo(file("app_records.plist.journal")).size(), 4096);
        // Every reader sees the journal's entry, the others from the file.
        EXPECT_EQ(repositories->cachedDailyAppRecordRepository()->dataStore()->findForKey("2021-03-05"),
                  (QVariantMap{{"2021-03-05", QVariantList{element("org.example.Writer", minute)}}}));
    }
    // The day changes: the journal is folded and the new day starts its own.
    ASSERT_TRUE(store->store({{"2021-03-06", QVariantList{element("org.example.Writer", 9)}}}));
    EXPECT_NE(FileIdentity::of(file("app_records.plist")), before);
    ASSERT_TRUE(store->foldJournal()); // the quit
    EXPECT_FALSE(QFileInfo::exists(file("app_records.plist.journal")));

    days.insert("2021-03-05", QVariantList{element("org.example.Writer", 5)});
    days.insert("2021-03-06", QVariantList{element("org.example.Writer", 9)});
    ASSERT_TRUE(PropertyListFile::write(dir.filePath("reference.plist"), days));
    EXPECT_EQ(readAll(file("app_records.plist")), readAll(dir.filePath("reference.plist")));
    ASSERT_EQ(plistlibRoundTrip(file("app_records.plist"), dir.filePath("folded.python")), QString());
    ASSERT_EQ(plistlibRoundTrip(dir.filePath("reference.plist"), dir.filePath("reference.python")),
              QString());
    EXPECT_EQ(readAll(dir.filePath("folded.python")), readAll(dir.filePath("reference.python")));
    EXPECT_EQ(store->keys().size(), days.size());
}

namespace {

// Years of a writer's days, as the files hold them before today.
QVariantMap pastDays(int count) {
    QVariantMap days;
    for (int back = 1; back <= count; ++back) {
        days.insert(
            QDate(2021, 3, 5).addDays(-back).toString(Qt::ISODate),
            QVariantList{element("org.example.Writer", quint64(back)), element("Terminal & <Co>", 3)});
    }
    return days;
}

} // namespace

// The fold writes the journal's day at the file's end in place: the file keeps its other days' bytes and
// its name, and is then exactly what the full writer writes for the same days, as plistlib reads it. A day
// before the file's last one, or a file with a second name (a kept copy), takes the whole atomic write.
TEST_F(RecordStoreTest, TheFoldRewritesTheFilesEndInPlaceAndEqualsTheFullWritersFile) {
    QVariantMap days = pastDays(400);
    QDir().mkpath(folder());
    const QString path = file("app_records.plist");
    ASSERT_TRUE(PropertyListFile::write(path, days));
    const QByteArray history = readAll(path);
    const auto inode = FileIdentity::of(path)->inode;
    auto store = repositories->dailyAppRecordRepository()->dataStore();
    const auto matchesFullWriter = [&] {
        EXPECT_FALSE(QFileInfo::exists(path + ".journal"));
        ASSERT_TRUE(PropertyListFile::write(dir.filePath("reference.plist"), days));
        EXPECT_EQ(readAll(path), readAll(dir.filePath("reference.plist")));
    };

    // A new last day, then the same day again, then the day change: each at the end, in place.
    ASSERT_TRUE(store->store({{"2021-03-05", QVariantList{element("org.example.Writer", 1)}}}));
    ASSERT_TRUE(store->foldJournal());
    days.insert("2021-03-05", QVariantList{element("org.example.Writer", 1)});
    matchesFullWriter();
    EXPECT_TRUE(readAll(path).startsWith(history.chopped(17)));
    ASSERT_TRUE(store->store({{"2021-03-05", QVariantList{element("org.example.Writer", 12345)}}}));
    ASSERT_TRUE(store->store({{"2021-03-06", QVariantList{}}}));
    EXPECT_TRUE(QFileInfo::exists(path + ".journal"));
    days.insert("2021-03-05", QVariantList{element("org.example.Writer", 12345)});
    ASSERT_TRUE(PropertyListFile::write(dir.filePath("reference.plist"), days));
    EXPECT_EQ(readAll(path), readAll(dir.filePath("reference.plist")));
    ASSERT_TRUE(store->foldJournal()); // the quit
    days.insert("2021-03-06", QVariantList{});
    matchesFullWriter();
    EXPECT_EQ(FileIdentity::of(path)->inode, inode);
    EXPECT_EQ(store->keysOfEntriesWithContents().size(), days.size() - 1);
    EXPECT_EQ(store->findForKey("2020-03-05")->first(), days.value("2020-03-05"));
    ASSERT_EQ(plistlibRoundTrip(path, dir.filePath("folded.python")), QString());

    // The clock went back a day: that day is not the last one.
    ASSERT_TRUE(store->store({{"2021-03-01", QVariantList{element("org.example.Writer", 77)}}}));
    ASSERT_TRUE(store->foldJournal());
    days.insert("2021-03-01", QVariantList{element("org.example.Writer", 77)});
    matchesFullWriter();

    // A second name keeps its bytes: the fold replaces the file instead.
    const QByteArray kept = readAll(path);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(file("kept-copy")).constData()),
              0);
    ASSERT_TRUE(store->store({{"2021-03-06", QVariantList{element("org.example.Writer", 5)}}}));
    ASSERT_TRUE(store->foldJournal());
    days.insert("2021-03-06", QVariantList{element("org.example.Writer", 5)});
    matchesFullWriter();
    EXPECT_EQ(readAll(file("kept-copy")), kept);
}

// A fold cut short at any byte (a crash in the middle of the end's rewrite) leaves the file's days before
// the journal's day as they were and the journal beside it; the next start, or the next save, makes the
// fold again, and the file is the full writer's, with nothing set aside. Both a new last day and a new
// entry of the last day, longer and shorter.
TEST_F(RecordStoreTest, AFoldCutShortAtAnyByteIsMadeAgainBeforeTheFileIsReadOrWritten) {
    const QVariantMap history = pastDays(30);
    struct Case {
        const char* what;
        QVariantMap before; // the file before the fold
        QVariant today;     // the journal's entry of 2021-03-05
    };
    QVariantMap withToday = history;
    withToday.insert("2021-03-05", QVariantList{element("org.example.Writer", 40), element("Terminal", 2)});
    const std::vector<Case> cases{
        {"a new last day", history, QVariantList{element("org.example.Writer", 12)}},
        {"the last day, longer", withToday,
         QVariantList{element("org.example.Writer", 41), element("Terminal", 2), element("Mail", 3)}},
        {"the last day, shorter", withToday, QVariantList{element("org.example.Writer", 41)}},
    };
    QDir().mkpath(folder());
    const QString path = file("app_records.plist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantMap after = c.before;
        after.insert("2021-03-05", c.today);
        const QByteArray old = *PropertyListWriter::toXml(c.before);
        const QByteArray folded = *PropertyListWriter::toXml(after);
        const qsizetype begin =
            c.before.contains("2021-03-05") ? old.indexOf("\t<key>2021-03-05</key>") : old.size() - 17;
        // Every cut within the key line and the closing lines, and every 31st byte between them.
        const qsizetype cuts = folded.size() - begin;
        for (qsizetype cut = 0; cut <= cuts; cut += (cut < 24 || cut >= cuts - 24) ? 1 : 31) {
            SCOPED_TRACE(cut);
            // The new end written up to the cut, over the old end, before the file was cut to its size.
            QByteArray torn = folded.left(begin + cut);
            if (begin + cut < old.size()) {
                torn += old.mid(begin + cut);
            }
            writeAll(path, torn);
            ASSERT_TRUE(PropertyListFile::write(path + ".journal", {{"2021-03-05", c.today}}));
            if (cut % 2 == 0) {
                EXPECT_EQ(repositories->removeLeftoversOfInterruptedSaves(), 0); // the next start
                EXPECT_EQ(readAll(path), folded);
                EXPECT_FALSE(QFileInfo::exists(path + ".journal"));
            } else {
                // The next minute's save of the same day, then the quit.
                auto store = repositories->dailyAppRecordRepository()->dataStore();
                ASSERT_TRUE(store->store({{"2021-03-05", QVariantList{}}}));
                EXPECT_EQ(store->findForKey("2021-03-05")->first(), QVariantList{});
                EXPECT_EQ(store->findForKey("2021-03-01")->first(), history.value("2021-03-01"));
                ASSERT_TRUE(store->foldJournal());
                QVariantMap saved = after;
                saved.insert("2021-03-05", QVariantList{});
                EXPECT_EQ(readAll(path), *PropertyListWriter::toXml(saved));
            }
            ASSERT_EQ(QDir(folder()).entryList({"*.damaged-*"}, QDir::Files), QStringList());
        }
    }
    ASSERT_EQ(plistlibRoundTrip(path, dir.filePath("mended.python")), QString());
}

// A file damaged in another way while a journal stands beside it is not written in place: it is kept aside
// whole, as any damaged file.
TEST_F(RecordStoreTest, ADamagedFileBesideAJournalIsKeptAsideWhole) {
    QDir().mkpath(folder());
    const QString path = file("app_records.plist");
    const QByteArray damaged = *PropertyListWriter::toXml(pastDays(20)) + "a line someone added\n";
    writeAll(path, damaged);
    ASSERT_TRUE(PropertyListFile::write(path + ".journal", {{"2021-03-05", QVariantList{}}}));
    repositories->removeLeftoversOfInterruptedSaves();
    const QStringList copies = QDir(folder()).entryList({"app_records.plist.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readAll(file(copies.first())), damaged);
    EXPECT_EQ(PropertyListFile::read(path).dictionary, (QVariantMap{{"2021-03-05", QVariantList{}}}));
}

// Another program (Python's plistlib without sorted keys) wrote the file with today first: today is read as
// stored, and a fold, at the quit or at the start after a crash, replaces its entry instead of adding a
// second one after the file's last day.
TEST_F(RecordStoreTest, TodayInAFileWhoseDaysAreNotInOrderIsReadAndFoldedOnce) {
    QDir().mkpath(folder());
    const QString path = file("word_count_stats.plist");
    QByteArray body;
    for (const auto& [key, first] : {std::pair{"2021-03-05", 101}, {"2021-03-01", 5}, {"2021-03-02", 7}}) {
        PropertyListWriter::appendKey(body, key, 1);
        ASSERT_TRUE(PropertyListWriter::appendValue(body, counts(quint64(first)), 1));
    }
    const QByteArray unordered =
        PropertyListWriter::header() + "<dict>\n" + body + "</dict>\n" + PropertyListWriter::footer();
    const QVariantMap folded{
        {"2021-03-01", counts(5)}, {"2021-03-02", counts(7)}, {"2021-03-05", counts(103)}};
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "the start after a crash" : "the quit");
        writeAll(path, unordered);
        auto store = repositories->dailyTotalRecordRepository()->dataStore();
        if (crashed) {
            ASSERT_TRUE(PropertyListFile::write(path + ".journal", {{"2021-03-05", counts(103)}}));
            repositories->removeLeftoversOfInterruptedSaves();
        } else {
            const auto today = store->findForKey("2021-03-05");
            ASSERT_TRUE(today.has_value());
            EXPECT_EQ(today->value("2021-03-05"), counts(101));
            ASSERT_TRUE(store->store({{"2021-03-05", counts(103)}}));
            ASSERT_TRUE(store->foldJournal());
        }
        EXPECT_FALSE(QFileInfo::exists(path + ".journal"));
        EXPECT_EQ(readAll(path).count("<key>2021-03-05</key>"), 1);
        EXPECT_EQ(PropertyListFile::read(path).dictionary, folded);
        EXPECT_EQ(plistlibRoundTrip(path, dir.filePath("folded.python")), QString());
    }
}

// An entry in the middle of the file damaged by hand (the file still has the plain layout): the file is
// never written into, neither by the start that folds a crashed run's journal, nor by the quit's fold, nor by
// the day change's; it is kept aside whole, and a new file holds the journal's day.
TEST_F(RecordStoreTest, AFileWithADamagedEntryInItsMiddleIsKeptAsideNotFoldedInto) {
    QDir().mkpath(folder());
    const QString path = file("app_records.plist");
    QByteArray damaged = *PropertyListWriter::toXml(pastDays(30));
    const qsizetype middle = damaged.indexOf("<string>", damaged.indexOf("<key>2021-02-20</key>"));
    ASSERT_GT(middle, 0);
    damaged.replace(middle, 8, "<strin g>");
    enum class Moment { Start, Quit, DayChange };
    for (const Moment moment : {Moment::Start, Moment::Quit, Moment::DayChange}) {
        SCOPED_TRACE(int(moment));
        for (const QString& copy : QDir(folder()).entryList({"app_records.plist*"}, QDir::Files)) {
            ASSERT_TRUE(QFile::remove(file(copy)));
        }
        writeAll(path, damaged);
        auto store = repositories->dailyAppRecordRepository()->dataStore();
        QVariantMap kept{{"2021-03-05", QVariantList{element("org.example.Writer", 9)}}};
        switch (moment) {
        case Moment::Start:
            ASSERT_TRUE(PropertyListFile::write(path + ".journal", kept));
            repositories->removeLeftoversOfInterruptedSaves();
            break;
        case Moment::Quit:
            ASSERT_TRUE(store->store(kept));
            ASSERT_TRUE(store->foldJournal());
            break;
        case Moment::DayChange:
            ASSERT_TRUE(store->store(kept));
            ASSERT_TRUE(store->store({{"2021-03-06", QVariantList{}}}));
            kept.insert("2021-03-06", QVariantList{});
            break;
        }
        const QStringList copies = QDir(folder()).entryList({"app_records.plist.damaged-*"}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(readAll(file(copies.first())), damaged);
        EXPECT_EQ(store->all(), kept);
    }
}

// A range of days is read in one pass and gives what reading each day on its own gives: the journal's day
// over the file's, in key order, only the days of the range; a store in memory answers the same.
TEST_F(RecordStoreTest, ARangeOfDaysReadsAsEachDayOnItsOwnWithTheJournalsDayOverTheFiles) {
    QDir().mkpath(folder());
    QVariantMap days = pastDays(90);
    ASSERT_TRUE(PropertyListFile::write(file("app_records.plist"), days));
    auto store = repositories->dailyAppRecordRepository()->dataStore();
    const QVariantList typed{element("org.example.Writer", 4321)};
    ASSERT_TRUE(store->store({{"2021-02-01", typed}})); // a past day in the journal
    days.insert("2021-02-01", typed);
    PMKInMemoryDataStore memory(std::make_shared<QVariantMap>(days));

    const auto visited = [](PMKDataStore& from, const QString& first, const QString& last) {
        QVariantMap entries;
        QStringList order;
        from.visitEntriesFromKeyToKey(first, last, [&](const QString& key, const QVariant& value) {
            order.append(key);
            entries.insert(key, value);
        });
        EXPECT_EQ(order, entries.keys());
        return entries;
    };
    for (const auto& [first, last] : std::vector<std::pair<QString, QString>>{{"2021-01-15", "2021-02-10"},
                                                                              {"2000-01-01", "2099-12-31"},
                                                                              {"2021-02-01", "2021-02-01"},
                                                                              {"2021-03-05", "2021-03-09"},
                                                                              {"2021-02-10", "2021-01-15"}}) {
        SCOPED_TRACE((first + " " + last).toStdString());
        QVariantMap expected;
        for (auto it = days.cbegin(); it != days.cend(); ++it) {
            if (first <= it.key() && it.key() <= last) {
                expected.insert(it.key(), store->findForKey(it.key())->first());
            }
        }
        EXPECT_EQ(visited(*store, first, last), expected);
        EXPECT_EQ(visited(memory, first, last), expected);
    }
    EXPECT_EQ(visited(*store, "2021-02-01", "2021-02-01").value("2021-02-01"), QVariant(typed));
}
