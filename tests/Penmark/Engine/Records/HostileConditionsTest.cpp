// Record files and folders that a damaged disk, a crash or another account left in a bad state.
#include "Penmark/Engine/Records/PMKDataFolder.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Support/LeftEarlier.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The account tests hand folders to: "nobody" on Debian.
constexpr uid_t otherAccount = 65534;

QVariantList counts(quint64 each) {
    QVariantList list;
    for (int i = 0; i < 24; ++i) {
        list.append(each);
    }
    return list;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HostileConditionsTest : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath("Penmark"); }
    QString file(const QString& name) const { return QDir(folder()).filePath(name); }
    QStringList entries() const {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(HostileConditionsTest, AnotherAccountsDataFolderIsRefusedAndNothingIsCountedIntoIt) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0777), 0);
    if (::chown(QFile::encodeName(folder()).constData(), otherAccount, otherAccount) != 0) {
        GTEST_SKIP() << "this account cannot give a folder to another account";
    }

    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    QString reason;
    EXPECT_EQ(PMKDataFolder::applicationSupportDirectory(&reason), QString());
    EXPECT_TRUE(reason.contains(folder())) << reason.toStdString();
    EXPECT_TRUE(reason.contains("another account")) << reason.toStdString();
    EXPECT_FALSE(PMKRepositories(std::make_shared<FakeWorkspace>())
                     .dailyTotalRecordRepository()
                     ->dataStore()
                     ->store({{"2021-01-01", counts(1)}}));
    qputenv("XDG_DATA_HOME", saved);

    PMKRepositories given(std::make_shared<FakeWorkspace>(), folder());
    EXPECT_FALSE(given.applicationRepository()->dataStore()->store({{"a", QVariantMap{{"id", "a"}}}}));
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
}

TEST_F(HostileConditionsTest, SpecialFilesInPlaceOfARecordAreMovedAsideAtTheFirstWrite) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("word_count_stats.plist")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", file("app_records.plist")));

    PMKRepositories repositories(std::make_shared<FakeWorkspace>(), folder());
    for (const char* name : {"word_count_stats.plist", "app_records.plist"}) {
        PMKFilesystemDataStore store(file(name));
        EXPECT_TRUE(store.all().isEmpty()) << name;
        EXPECT_FALSE(store.findForKey("2021-01-01")) << name;
        ASSERT_TRUE(store.store({{"2021-01-01", counts(3)}})) << name;
        EXPECT_TRUE(QFileInfo(file(name)).isFile()) << name;
        EXPECT_FALSE(QFileInfo(file(name)).isSymLink()) << name;
        EXPECT_EQ(store.all(), (QVariantMap{{"2021-01-01", counts(3)}})) << name;
        EXPECT_EQ(
            QDir(folder()).entryList({QString(name) + ".damaged-*"}, QDir::AllEntries | QDir::System).size(),
            1)
            << name;
    }
}

TEST_F(HostileConditionsTest, AFileWithAForeignDocumentTypeIsKeptAsideNotRewritten) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QByteArray planted = "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"http://example.com/x.dtd\">"
                               "<plist><dict><key>2021-01-01</key><string>&xxe;</string></dict></plist>";
    QFile out(file("applications.plist"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(planted);
    out.close();
    ASSERT_TRUE(leftEarlier(file("applications.plist")));

    PMKFilesystemDataStore store(file("applications.plist"));
    EXPECT_TRUE(store.all().isEmpty());
    ASSERT_TRUE(store.store({{"a", QVariantMap{{"id", "a"}, {"name", "A"}}}}));
    const QStringList kept = QDir(folder()).entryList({"applications.plist.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readAll(file(kept.first())), planted);
    EXPECT_EQ(store.all().keys(), QStringList{"a"});
}

TEST_F(HostileConditionsTest, ARecordFileLinkedToARegularFileIsWrittenThroughTheLink) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("dotfiles")));
    const QString target = dir.filePath("dotfiles/word_count_stats.plist");
    PMKFilesystemDataStore original(target);
    ASSERT_TRUE(original.store({{"2021-01-01", counts(1)}}));
    ASSERT_TRUE(QFile::link(target, file("word_count_stats.plist")));

    PMKFilesystemDataStore linked(file("word_count_stats.plist"));
    ASSERT_TRUE(linked.store({{"2021-01-02", counts(2)}}));
    EXPECT_TRUE(QFileInfo(file("word_count_stats.plist")).isSymLink());
    EXPECT_EQ(PMKFilesystemDataStore(target).all(),
              (QVariantMap{{"2021-01-01", counts(1)}, {"2021-01-02", counts(2)}}));
    // The kept document follows the target: a change made there is seen.
    ASSERT_TRUE(original.store({{"2021-01-03", counts(3)}}));
    EXPECT_TRUE(linked.findForKey("2021-01-03"));
}

TEST_F(HostileConditionsTest, LeftoversOfInterruptedSavesAreRemovedAtStartAndRecordsStay) {
    PMKRepositories repositories(std::make_shared<FakeWorkspace>(), folder());
    ASSERT_TRUE(repositories.dailyTotalRecordRepository()->dataStore()->store({{"2021-01-01", counts(1)}}));
    ASSERT_TRUE(QDir().mkpath(file("application_icons")));
    const QStringList leftovers = {".word_count_stats.plist.tmp-Ab12Cd", ".app_records.plist.tmp-000000",
                                   ".applications.plist.tmp-zzzzzz",
                                   "application_icons/.org.example.Writer.icns.tmp-q1w2e3"};
    for (const QString& name : leftovers) {
        QFile partial(file(name));
        ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
        partial.write(QByteArray(4096, 'x'));
    }
    const QString unrelated = file(".notes.txt.tmp-Ab12Cd");
    ASSERT_TRUE(QFile(unrelated).open(QIODevice::WriteOnly));

    EXPECT_EQ(repositories.removeLeftoversOfInterruptedSaves(), 4);
    for (const QString& name : leftovers) {
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(unrelated));
    EXPECT_EQ(PMKFilesystemDataStore(file("word_count_stats.plist")).all(),
              (QVariantMap{{"2021-01-01", counts(1)}}));
}

// The windows rebuild the applications they show at every opening, each time over a new icon repository
// of the run's registry: an application without an icon file is logged once in the run, not at each.
TEST_F(HostileConditionsTest, AnApplicationWithoutAnIconIsLoggedOnceInARun) {
    const auto linesAbout = [](const std::string& log, const std::string& identifier) {
        int lines = 0;
        for (auto at = log.find("icon missing for: " + identifier); at != std::string::npos;
             at = log.find("icon missing for: " + identifier, at + 1)) {
            ++lines;
        }
        return lines;
    };
    LogCapture log;
    PMKRepositories run(std::make_shared<FakeWorkspace>(), folder());
    for (int opening = 0; opening < 50; ++opening) {
        const auto icons = run.applicationIconRepository();
        EXPECT_TRUE(icons->applicationIconFor("org.example.Writer")->isPlaceholder());
        EXPECT_TRUE(icons->applicationIconFor("org.example.Notes")->isPlaceholder());
    }
    EXPECT_EQ(linesAbout(log.text(), "org.example.Writer"), 1);
    EXPECT_EQ(linesAbout(log.text(), "org.example.Notes"), 1);
    // The reason is on the application's line, without a break or an escaped one.
    const std::string text = log.text();
    const auto line = text.substr(text.find("icon missing for: org.example.Writer"));
    EXPECT_NE(line.substr(0, line.find('\n')).find("error: "), std::string::npos) << text;
    EXPECT_EQ(text.find("\\n"), std::string::npos) << text;

    PMKRepositories nextRun(std::make_shared<FakeWorkspace>(), folder());
    static_cast<void>(nextRun.applicationIconRepository()->applicationIconFor("org.example.Writer"));
    EXPECT_EQ(linesAbout(log.text(), "org.example.Writer"), 2);
}

// A run killed between its minute's saves leaves today in the journal (and, cut short, a journal's
// temporary file); the next start folds it into the file, whichever day it holds, and removes both.
TEST_F(HostileConditionsTest, AJournalLeftByACrashIsFoldedIntoItsFileAtTheNextStart) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QVariantMap days{{"2021-01-01", counts(1)}, {"2021-01-02", counts(2)}};
    ASSERT_TRUE(PMKFilesystemDataStore(file("word_count_stats.plist")).storeEntries(days));
    ASSERT_TRUE(PMKFilesystemDataStore(file("app_records.plist")).storeEntries(days));
    {
        // The crashed run: today's saves went to the journals, yesterday's too for the applications.
        PMKRepositories crashed(std::make_shared<FakeWorkspace>(), folder());
        ASSERT_TRUE(crashed.dailyTotalRecordRepository()->dataStore()->store({{"2021-01-02", counts(7)}}));
        ASSERT_TRUE(crashed.dailyAppRecordRepository()->dataStore()->store({{"2021-01-01", counts(5)}}));
    }
    ASSERT_TRUE(QFileInfo::exists(file("word_count_stats.plist.journal")));
    ASSERT_TRUE(QFileInfo::exists(file("app_records.plist.journal")));
    QFile partial(file(".word_count_stats.plist.journal.tmp-Ab12Cd"));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("<?xml version=\"1.0\"?><plist><dict><key>2021-01-02</key><array><integer>9");
    partial.close();

    PMKRepositories next(std::make_shared<FakeWorkspace>(), folder());
    EXPECT_EQ(next.removeLeftoversOfInterruptedSaves(), 1);
    EXPECT_EQ(entries(), (QStringList{"app_records.plist", "word_count_stats.plist"}));
    // The files alone hold the crashed run's last saves now, as any other reader sees them.
    EXPECT_EQ(PMKFilesystemDataStore(file("word_count_stats.plist")).all(),
              (QVariantMap{{"2021-01-01", counts(1)}, {"2021-01-02", counts(7)}}));
    EXPECT_EQ(PMKFilesystemDataStore(file("app_records.plist")).all(),
              (QVariantMap{{"2021-01-01", counts(5)}, {"2021-01-02", counts(2)}}));
}

// A journal that cannot be used never costs the file its days: a damaged one, and one another account
// wrote, are kept aside unread; an empty one (a crash on a file system that lost a new file's data) holds
// nothing and is removed. Today's next save goes to a new journal.
TEST_F(HostileConditionsTest, AJournalThatCannotBeUsedLeavesTheFileAsItIsAndIsKeptAsideWhenItHoldsAnything) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool anotherAccount;
        bool keptAside;
    };
    const QByteArray valid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>2021-01-02</key><array><integer>40</integer></array></dict></plist>\n";
    const Case cases[] = {
        {"damaged", valid.left(valid.size() / 2), false, true},
        {"empty", QByteArray(), false, false},
        {"another account's", valid, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir each;
        const QString records = each.filePath("Penmark");
        const QString path = QDir(records).filePath("word_count_stats.plist");
        ASSERT_TRUE(QDir().mkpath(records));
        const QVariantMap days{{"2021-01-01", counts(1)}, {"2021-01-02", counts(2)}};
        ASSERT_TRUE(PMKFilesystemDataStore(path).storeEntries(days));
        const QByteArray fileBytes = readAll(path);
        {
            QFile journal(path + ".journal");
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write(c.bytes);
        }
        if (c.anotherAccount &&
            ::chown(QFile::encodeName(path + ".journal").constData(), otherAccount, otherAccount) != 0) {
            GTEST_SKIP() << "this account cannot give a file to another account";
        }

        PMKRepositories start(std::make_shared<FakeWorkspace>(), records);
        static_cast<void>(start.removeLeftoversOfInterruptedSaves());
        EXPECT_EQ(readAll(path), fileBytes);
        EXPECT_FALSE(QFileInfo::exists(path + ".journal"));
        const QStringList kept =
            QDir(records).entryList({"word_count_stats.plist.journal.damaged-*"}, QDir::Files);
        ASSERT_EQ(kept.size(), c.keptAside ? 1 : 0);
        if (c.keptAside) {
            EXPECT_EQ(readAll(QDir(records).filePath(kept.first())), c.bytes);
        }

        const auto store = start.dailyTotalRecordRepository()->dataStore();
        EXPECT_EQ(store->all(), days);
        ASSERT_TRUE(store->store({{"2021-01-02", counts(3)}}));
        EXPECT_EQ(PMKFilesystemDataStore(path, PMKFilesystemDataStore::Journal::BesideFile).all(),
                  (QVariantMap{{"2021-01-01", counts(1)}, {"2021-01-02", counts(3)}}));
        EXPECT_EQ(readAll(path), fileBytes); // today's save went to the new journal
    }
}

} // namespace
