#include "Monitoring/Entities/CoreDataFileWordCount.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"
#include "MonitoringTestSupport.h"
#include "Platform/Diagnostics/NamedException.h"

#include <sqlite3.h>
#include <sys/stat.h>

using namespace Monitoring;

namespace {

class StoreTest : public ::testing::Test {
protected:
    std::shared_ptr<StoreConnection> connection = StoreConnection::openInMemory();
    std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::create(connection);
    std::vector<QString> errors;
    FetchErrorHandler onError = [this](const std::exception& error) {
        errors.push_back(QString::fromUtf8(error.what()));
    };

    std::shared_ptr<File> insertFile(const FileID& id, const QString& name = QStringLiteral("a.txt")) {
        return CoreDataFile::insert(id, name, QStringLiteral("/docs"), QByteArray("bookmark"), *context);
    }
};

const QDateTime t1 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000).toUTC();
const QDateTime t2 = t1.addSecs(60);
const QDateTime t3 = t1.addSecs(120);

} // namespace

TEST_F(StoreTest, NewObjectsStartUnpausedUngroupedAndEmpty) {
    const FileID id;
    const auto file = insertFile(id);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->paused());
    EXPECT_FALSE(file->group());
    EXPECT_EQ(file->fileID(), id);
    EXPECT_EQ(file->bookmarkData(), QByteArray("bookmark"));
    const auto group = CoreDataGroup::insert(GroupID(), QStringLiteral("Novel"), *context);
    EXPECT_TRUE(group->groupedFiles().empty());
    EXPECT_TRUE(group->fileIDs().empty());
    EXPECT_EQ(group->title(), QStringLiteral("Novel"));
}

TEST_F(StoreTest, AFetchAnswersTheSameObjectForARowAndSeesChangesMadeInTheTransaction) {
    context->beginTransaction();
    const FileID id;
    const auto inserted = insertFile(id);
    inserted->setPaused(true);
    const auto fetched = CoreDataFile::fetchRequestForFileID(id).firstResult(*context, onError);
    EXPECT_EQ(fetched, inserted);
    context->rollback();
    EXPECT_FALSE(CoreDataFile::fetchRequest().hasResult(*context, onError));

    context->beginTransaction();
    insertFile(id)->setName(QStringLiteral("renamed.txt"));
    context->save();
    auto other = ManagedObjectContext::create(connection);
    const auto reread = CoreDataFile::fetchRequestForFileID(id).firstResult(*other, onError);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->name(), QStringLiteral("renamed.txt"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreTest, RollingBackATransactionTheStoreAlreadyEndedForgetsItsObjects) {
    context->beginTransaction();
    const FileID id;
    const auto inserted = insertFile(id);
    // What the store does on its own after a full disk or an I/O error.
    sqlite3_exec(connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_NO_THROW(context->rollback());
    EXPECT_FALSE(context->hasTransaction());
    EXPECT_FALSE(CoreDataFile::fetchRequestForFileID(id).hasResult(*context, onError));

    context->beginTransaction();
    EXPECT_NE(insertFile(id), inserted);
    context->save();
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreTest, FirstResultAndCountRestoreTheSettingsTheyChange) {
    auto request = CoreDataFile::fetchRequest();
    EXPECT_FALSE(request.firstResult(*context, onError));
    EXPECT_EQ(request.fetchLimit(), 0);
    insertFile(FileID());
    insertFile(FileID());
    EXPECT_TRUE(request.firstResult(*context, onError));
    EXPECT_EQ(request.fetchLimit(), 0);
    EXPECT_EQ(request.allResults(*context, onError).size(), 2u);

    request.setFetchLimit(5);
    EXPECT_EQ(request.count(*context, onError), 2);
    EXPECT_TRUE(request.includesSubentities());
    request.setIncludesSubentities(false);
    executeSQL(connection->handle(), "DROP TABLE monitored_file");
    EXPECT_EQ(request.count(*context, onError), 0);
    EXPECT_FALSE(request.includesSubentities());
    EXPECT_EQ(request.fetchLimit(), 5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(request.allResults(*context, onError).empty());
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(StoreTest, HasResultOnAnEmptyStoreAnswersFalseWithoutAnError) {
    EXPECT_FALSE(CoreDataFile::fetchRequest().hasResult(*context, onError));
    EXPECT_FALSE(CoreDataGroup::fetchRequest().hasResult(*context, onError));
    EXPECT_FALSE(CoreDataFileWordCount::fetchRequest().hasResult(*context, onError));
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreTest, CountsOfAFileAreMatchedByTheExactIdentifierAndTheNewestComesFirst) {
    const FileID mine;
    const FileID other;
    CoreDataFileWordCount::insert(mine, 20, t2, *context);
    CoreDataFileWordCount::insert(mine, 30, t3, *context);
    CoreDataFileWordCount::insert(other, 99, t3.addSecs(60), *context);
    CoreDataFileWordCount::insert(mine, 10, t1, *context);
    // A row written by hand with the lower-case form of the identifier is another text.
    Statement raw(connection->handle(),
                  QStringLiteral("INSERT INTO file_word_count (file_id, word_count, date) VALUES (?, 1, 0)"));
    raw.bind(1, mine.identifier().toLower());
    raw.run();

    auto request = CoreDataFileWordCount::newestFirstFetchRequestForFileID(mine);
    const auto counts = request.allResults(*context, onError);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0]->wordCount(), 30u);
    EXPECT_EQ(counts[0]->date(), t3);
    EXPECT_EQ(counts[2]->wordCount(), 10u);
    EXPECT_EQ(request.firstResult(*context, onError)->wordCount(), 30u);

    const auto distinct = CoreDataFileWordCount::fetchRequest().executeDictionariesInContext(
        *context, {QStringLiteral("fileID")}, true);
    EXPECT_EQ(distinct.size(), 3u);
}

TEST_F(StoreTest, OutsideTextNeverChangesTheQueryAndUnknownKeysAreRefused) {
    insertFile(FileID());
    CoreDataFileWordCount::insert(FileID(), 1, t1, *context);
    const QString injection = QStringLiteral("x' OR 1=1 --");
    for (const auto& key : {QStringLiteral("fileIdentifier"), QStringLiteral("name")}) {
        auto request = CoreDataFile::fetchRequest();
        request.setPredicate(Predicate::equal(key, injection));
        EXPECT_TRUE(request.allResults(*context, onError).empty());
        EXPECT_EQ(request.count(*context, onError), 0);
    }
    auto counts = CoreDataFileWordCount::fetchRequest();
    counts.setPredicate(Predicate::equal(QStringLiteral("fileID"), injection));
    EXPECT_TRUE(counts.allResults(*context, onError).empty());
    EXPECT_TRUE(errors.empty());

    auto request = CoreDataFile::fetchRequest();
    EXPECT_THROW(request.appendSortDescriptor(QStringLiteral("name; DROP TABLE monitored_file"), true),
                 NamedException);
    EXPECT_THROW(request.appendSortDescriptor(QStringLiteral("wordCount"), true), NamedException);
    EXPECT_THROW(request.setSortDescriptors({{QStringLiteral("nope"), true}}), NamedException);
    EXPECT_THROW(request.setPredicate(Predicate::equal(QStringLiteral("1=1 OR name"), 1)), NamedException);
    EXPECT_THROW(CoreDataFetchRequest<File>(QStringLiteral("Files")), NamedException);
    EXPECT_TRUE(request.sortDescriptors().empty());
    EXPECT_EQ(CoreDataFile::fetchRequest().count(*context, onError), 1);
}

TEST_F(StoreTest, RemovingAGroupLeavesItsFilesMonitoredAndUngrouped) {
    const auto group = CoreDataGroup::insert(GroupID(), QStringLiteral("Novel"), *context);
    const auto first = insertFile(FileID());
    const auto second = insertFile(FileID());
    first->setGroup(group.get());
    second->setGroup(group.get());
    EXPECT_EQ(group->groupedFiles().size(), 2u);
    EXPECT_EQ(first->group(), group);

    context->deleteObject(*group);
    EXPECT_TRUE(group->isDeleted());
    EXPECT_FALSE(first->group());
    auto fresh = ManagedObjectContext::create(connection);
    const auto files = CoreDataFile::fetchRequest().allResults(*fresh, onError);
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        EXPECT_FALSE(file->isGrouped());
    }
    EXPECT_FALSE(CoreDataGroup::fetchRequest().hasResult(*fresh, onError));
}

TEST_F(StoreTest, IdentifiersAreUniqueInTheStore) {
    const FileID id;
    insertFile(id);
    EXPECT_THROW(insertFile(id), StoreError);
    const GroupID group;
    CoreDataGroup::insert(group, QStringLiteral("A"), *context);
    EXPECT_THROW(CoreDataGroup::insert(group, QStringLiteral("B"), *context), StoreError);
}

TEST_F(StoreTest, ARowWhoseIdentifierIsNoUUIDIsSkipped) {
    const FileID good;
    insertFile(good);
    executeSQL(connection->handle(),
               "INSERT INTO monitored_file (file_identifier, name, paused) VALUES ('damaged', 'x', 0);"
               "INSERT INTO file_group (group_identifier, title) VALUES ('{also damaged}', 'y');");
    for (int refresh = 0; refresh < 2; ++refresh) {
        auto fresh = ManagedObjectContext::create(connection);
        const auto files = CoreDataFile::fetchRequest().allResults(*fresh, onError);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0]->fileID(), good);
        EXPECT_TRUE(CoreDataGroup::fetchRequest().allResults(*fresh, onError).empty());
    }
}

TEST(StoreDeathTest, AFetchThatAnswersAnotherClassStopsTheProgram) {
    auto context = ManagedObjectContext::create(StoreConnection::openInMemory());
    CoreDataFile::insert(FileID(), QStringLiteral("a"), QStringLiteral("/"), QByteArray(), *context);
    CoreDataFetchRequest<Group> mixed(CoreDataFile::entityName);
    EXPECT_THROW(mixed.executeInContext(*context), CoreDataError);
    EXPECT_DEATH(mixed.allResults(*context, {}), "Expected \\[Group\\] but got mixed results.");
}

TEST(StoreConnectionTest, AStoreFileIsPrivateWriteAheadLoggedAndVersioned) {
    MonitoringTest::Folder folder;
    const QString path = folder.path(QStringLiteral("FileWordCount.sqlite"));
    const FileID id;
    {
        auto connection = StoreConnection::open(path);
        EXPECT_EQ(connection->userVersion(), StoreConnection::schemaVersion);
        const auto pragma = [&](const char* name) {
            Statement statement(connection->handle(), QStringLiteral("PRAGMA ") + QLatin1String(name));
            EXPECT_TRUE(statement.step());
            return statement.text(0);
        };
        EXPECT_EQ(pragma("journal_mode"), QStringLiteral("wal"));
        EXPECT_EQ(pragma("foreign_keys"), QStringLiteral("1"));
        EXPECT_EQ(pragma("synchronous"), QStringLiteral("2"));
        auto context = ManagedObjectContext::create(connection);
        context->beginTransaction();
        CoreDataFile::insert(id, QStringLiteral("a"), QStringLiteral("/"), QByteArray(), *context);
        context->save();
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto reopened = StoreConnection::open(path);
    auto context = ManagedObjectContext::create(reopened);
    EXPECT_TRUE(CoreDataFile::fetchRequestForFileID(id).hasResult(*context, {}));

    executeSQL(reopened->handle(), "PRAGMA user_version = 99");
    reopened.reset();
    EXPECT_THROW(StoreConnection::open(path), StoreError);
}
