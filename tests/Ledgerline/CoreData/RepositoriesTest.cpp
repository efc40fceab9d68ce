#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"
#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"
#include "Monitoring/Entities/CoreDataFileWordCount.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreError.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStoreError.h"
#include "Monitoring/File/MonitorRepositoryError.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/Group/Group.h"
#include "Monitoring/Group/GroupRepositoryError.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/Services/StoreChangedWordCount.h"
#include "Monitoring/URL/Bookmarker.h"
#include "StoreFixture.h"

#include <QTimeZone>

using namespace Ledgerline;
using namespace Monitoring;

namespace {

QDateTime at(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

class SettableClock : public Clock {
public:
    QDateTime currentTime() const override { return now; }
    QDateTime now = at(1000);
};

class RepositoriesTest : public LedgerlineTest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        locator->setClock(clock);
        registry->registerWordCountStrategy([](const LocalURL&) { return FileWordCountValue::value(3); },
                                            QStringLiteral("txt"));
        locator->setMonitorVendor(std::make_shared<MonitorVendor>(
            std::make_shared<FileHandleDealer>(registry), manualUpdatingFileMonitors(publisher)));
    }

    QString makeFile(const QString& name) const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("one two three");
        return path;
    }

    NewFile newFile(const FileID& fileID, const QString& path) const {
        const auto bookmark = Bookmarker().bookmarkFromURL(LocalURL(path), fileID);
        EXPECT_TRUE(bookmark.has_value());
        return NewFile(fileID, QFileInfo(path).fileName(), QFileInfo(path).path(), *bookmark);
    }

    void writeCount(const FileID& fileID, std::uint64_t count, const QDateTime& date) {
        ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
            CoreDataFileWordCount::insert(fileID, count, date, *self.managedObjectContext());
        }));
    }

    std::optional<WordCountData> currentCount(const FileID& fileID) {
        std::optional<WordCountData> current;
        inTransaction([&](UnitOfWork& self) {
            current = CoreDataFileWordCountReader(self).currentWordCountForID(fileID);
        });
        return current;
    }

    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    std::shared_ptr<WordCountStrategyRegistry> registry = std::make_shared<WordCountStrategyRegistry>();
};

TEST_F(RepositoriesTest, FileStoreAddsOnceRemovesAndKeepsTheHistory) {
    const FileID fileID;
    const NewFile file = newFile(fileID, makeFile("a.txt"));
    std::optional<FileStoreError> duplicate;
    std::optional<FileStoreError> missing;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileStore store(self);
        store.addFile(file);
        try {
            store.addFile(file);
        } catch (const FileStoreError& error) {
            duplicate = error;
        }
        try {
            store.removeFile(FileID());
        } catch (const FileStoreError& error) {
            missing = error;
        }
        CoreDataFileWordCountWriter(self, locator->clock()).changeFileWordCount(fileID, 3);
    }));
    ASSERT_TRUE(duplicate && missing);
    EXPECT_EQ(duplicate->code(), FileStoreError::Code::fileAlreadyExists);
    EXPECT_EQ(missing->code(), FileStoreError::Code::fileNotFound);
    EXPECT_EQ(rows("monitored_file"), 1);

    QString storedName;
    bool paused = true;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileStore store(self);
        auto stored = store.fileWithID(fileID);
        storedName = stored->name();
        paused = stored->isPaused();
        EXPECT_EQ(store.allFiles().size(), 1u);
        store.removeFile(fileID);
    }));
    EXPECT_EQ(storedName, QStringLiteral("a.txt"));
    EXPECT_FALSE(paused);
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_EQ(rows("file_word_count"), 1);
    EXPECT_EQ(currentCount(fileID)->displayWordCount(), 3u);
}

TEST_F(RepositoriesTest, GroupRepositoryRefusesDuplicatesAndMissingGroups) {
    const GroupID groupID;
    std::vector<GroupRepositoryError> errors;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataGroupRepository groups(self);
        groups.addGroup(NewGroup(groupID, QStringLiteral("Novel")));
        for (const auto& attempt : std::vector<std::function<void()>>{
                 [&] { groups.addGroup(NewGroup(groupID, QStringLiteral("Again"))); },
                 [&] {
                     groups.removeGroup(GroupID());
                 }}) {
            try {
                attempt();
            } catch (const GroupRepositoryError& error) {
                errors.push_back(error);
            }
        }
        EXPECT_EQ(groups.groupWithID(groupID)->title(), QStringLiteral("Novel"));
        EXPECT_EQ(groups.allGroups().size(), 1u);
    }));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], GroupRepositoryError::groupAlreadyExists(groupID));
    EXPECT_EQ(errors[1].code(), GroupRepositoryError::Code::groupNotFound);
    EXPECT_TRUE(inTransaction([&](UnitOfWork& self) { CoreDataGroupRepository(self).removeGroup(groupID); }));
    EXPECT_EQ(rows("file_group"), 0);
}

TEST_F(RepositoriesTest, AStoreThatCannotTellWhetherAFileExistsFailsTheAdd) {
    const NewFile file = newFile(FileID(), makeFile("a.txt"));
    bool storeErrorThrown = false;
    inTransaction([&](UnitOfWork& self) {
        executeSQL(self.managedObjectContext()->connection()->handle(), "DROP TABLE monitored_file");
        try {
            CoreDataFileStore(self).addFile(file);
        } catch (const StoreError&) {
            storeErrorThrown = true;
        }
        throw std::runtime_error("undo the damage");
    });
    EXPECT_TRUE(storeErrorThrown);
    EXPECT_TRUE(handler->reports().isEmpty());
    EXPECT_EQ(rows("monitored_file"), 0);
}

TEST_F(RepositoriesTest, ACurrentCountThatCannotBeReadFailsTheUnitOfWorkAndStoresNothing) {
    const FileID fileID;
    writeCount(fileID, 10, at(100));
    bool queued = false;
    const bool stored = inTransaction([&](UnitOfWork& self) {
        // Reading the stored count now fails while writing (and reading back) a new one still works.
        executeSQL(self.managedObjectContext()->connection()->handle(), R"sql(
            ALTER TABLE file_word_count RENAME TO kept_count;
            CREATE VIEW file_word_count AS
                SELECT id, file_id,
                       CASE WHEN word_count = 10 THEN abs(-9223372036854775807 - 1) ELSE word_count END
                           AS word_count,
                       date
                FROM kept_count;
            CREATE TRIGGER write_through INSTEAD OF INSERT ON file_word_count BEGIN
                INSERT INTO kept_count (file_id, word_count, date)
                VALUES (NEW.file_id, NEW.word_count, NEW.date);
            END;
            -- A row written through the view is read back by the connection's last row id, which the
            -- trigger leaves unchanged: let that be a row that reads.
            INSERT INTO kept_count (file_id, word_count, date) VALUES ('another file', 1, 1);)sql");
        DomainEventQueue queue;
        CoreDataFileWordCountWriter writer(self, locator->clock());
        CoreDataFileWordCountReader reader(self);
        StoreChangedWordCount(writer, reader)
            .storeChangedWordCount(FileWordCountValue::value(5), fileID, queue);
        queued = !queue.notifications().empty();
    });
    EXPECT_FALSE(stored);
    EXPECT_FALSE(queued);
    EXPECT_EQ(rows("file_word_count"), 1);
    EXPECT_EQ(currentCount(fileID)->displayWordCount(), 10u);
}

TEST_F(RepositoriesTest, CurrentCountIsTheNewestByDateWhateverTheInsertionOrder) {
    const std::vector<std::vector<int>> orders{{1, 2, 3}, {3, 2, 1}, {2, 3, 1}, {1, 3, 2}};
    for (const auto& order : orders) {
        const FileID fileID;
        for (const int t : order) {
            writeCount(fileID, std::uint64_t(t) * 10, at(qint64{t} * 100));
        }
        EXPECT_EQ(currentCount(fileID)->displayWordCount(), 30u) << order[0] << order[1] << order[2];
    }
    const FileID sameDate;
    writeCount(sameDate, 5, at(100));
    writeCount(sameDate, 7, at(100));
    EXPECT_EQ(currentCount(sameDate)->displayWordCount(), 7u);
    EXPECT_FALSE(currentCount(FileID()).has_value());
}

TEST_F(RepositoriesTest, WriterAddsARecordPerCallAndStaysNewestWhenTheClockGoesBack) {
    const FileID fileID;
    const auto change = [&](std::uint64_t count) {
        ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
            CoreDataFileWordCountWriter(self, locator->clock()).changeFileWordCount(fileID, count);
        }));
    };
    change(4);
    change(4);
    EXPECT_EQ(rows("file_word_count"), 2);
    clock->now = at(500);
    change(9);
    EXPECT_EQ(currentCount(fileID)->displayWordCount(), 9u);
    EXPECT_EQ(scalar("SELECT MIN(date) FROM file_word_count").toLongLong(), at(1000).toMSecsSinceEpoch());
}

TEST_F(RepositoriesTest, AllCurrentCountsHasOneEntryPerFileWithARecord) {
    std::vector<WordCountData> counts{WordCountData(FileID(), FileWordCount(1))};
    inTransaction(
        [&](UnitOfWork& self) { counts = CoreDataFileWordCountReader(self).allCurrentWordCounts(); });
    EXPECT_TRUE(counts.empty());

    const FileID first;
    const FileID second;
    writeCount(first, 1, at(1));
    writeCount(first, 2, at(2));
    writeCount(second, 8, at(1));
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileStore(self).addFile(newFile(FileID(), makeFile("never counted.txt")));
        counts = CoreDataFileWordCountReader(self).allCurrentWordCounts();
    }));
    ASSERT_EQ(counts.size(), 2u);
    std::map<QString, std::uint64_t> byFile;
    for (const auto& count : counts) {
        byFile[count.fileID().identifier()] = count.displayWordCount();
    }
    EXPECT_EQ(byFile[first.identifier()], 2u);
    EXPECT_EQ(byFile[second.identifier()], 8u);
}

TEST_F(RepositoriesTest, MonitorRepositoryStoresALocationOnceAndMakesItsMonitor) {
    const QString path = makeFile("chapter.txt");
    const FileID fileID;
    std::optional<MonitorRepositoryError> again;
    bool pathWasFree = false;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataMonitorRepository monitors(self, locator->monitorVendor());
        auto monitor = monitors.monitorVendor()->monitorForFileWithInfo(FileInfo(LocalURL(path), fileID));
        pathWasFree = monitors.noFileWithURLExists(LocalURL(path));
        monitors.addFileMonitor(monitor);
        auto sameLocation =
            monitors.monitorVendor()->monitorForFileWithInfo(FileInfo(LocalURL(path), FileID()));
        try {
            monitors.addFileMonitor(sameLocation);
        } catch (const MonitorRepositoryError& error) {
            again = error;
        }
    }));
    EXPECT_TRUE(pathWasFree);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->code(), MonitorRepositoryError::Code::monitorAlreadyExists);
    EXPECT_EQ(scalar("SELECT name FROM monitored_file").toString(), QStringLiteral("chapter.txt"));
    EXPECT_EQ(scalar("SELECT last_known_path FROM monitored_file").toString(), QFileInfo(path).path());

    std::shared_ptr<FileMonitorType> found;
    std::shared_ptr<FileMonitorType> unknown;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataMonitorRepository monitors(self, locator->monitorVendor());
        found = monitors.monitorForFileWithID(fileID);
        unknown = monitors.monitorForFileWithID(FileID());
    }));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fileID(), fileID);
    EXPECT_EQ(unknown, nullptr);
}

} // namespace
