#include "FakeCollaborators.h"
#include "Monitoring/Events/FileGroupEvent.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"
#include "Monitoring/Services/StoreChangedWordCount.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/Bookmarker.h"
#include "MonitoringTestSupport.h"

using namespace Monitoring;
using namespace MonitoringTest;

namespace {

QStringList names(const DomainEventQueue& queue) {
    QStringList result;
    for (const auto& posted : queue.notifications()) {
        result.append(posted.name);
    }
    return result;
}

class FileAndGroupTest : public ::testing::Test {
protected:
    PublisherFixture events;
    std::shared_ptr<ManagedObjectContext> context =
        ManagedObjectContext::create(StoreConnection::openInMemory());
    DomainEventQueue queue;
    std::shared_ptr<File> file = CoreDataFile::insert(FileID(), QStringLiteral("a.txt"), QStringLiteral("/"),
                                                      QByteArray("old"), *context);
    std::shared_ptr<Group> first = CoreDataGroup::insert(GroupID(), QStringLiteral("First"), *context);
    std::shared_ptr<Group> second = CoreDataGroup::insert(GroupID(), QStringLiteral("Second"), *context);
};

} // namespace

TEST_F(FileAndGroupTest, MovingBetweenGroupsQueuesTheDetachmentFirst) {
    file->detachFromGroup(queue);
    EXPECT_TRUE(names(queue).isEmpty());

    file->moveToGroup(*first, queue);
    EXPECT_EQ(names(queue), QStringList{EventName::fileMonitorMovedToGroup});
    EXPECT_TRUE(file->isInGroup(first->groupID()));

    file->moveToGroup(*first, queue);
    EXPECT_EQ(names(queue).size(), 1);

    file->moveToGroup(*second, queue);
    const auto posted = queue.notifications();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(FileMonitorDetachedFromGroup::fromUserInfo(posted[1].userInfo),
              FileMonitorDetachedFromGroup(file->fileID(), first->groupID()));
    EXPECT_EQ(FileMonitorMovedToGroup::fromUserInfo(posted[2].userInfo),
              FileMonitorMovedToGroup(file->fileID(), second->groupID()));
    EXPECT_EQ(second->fileIDs(), std::vector<FileID>{file->fileID()});
    EXPECT_TRUE(first->fileIDs().empty());
    EXPECT_TRUE(events.drainedNames().isEmpty());
}

TEST_F(FileAndGroupTest, StoppingQueuesOnceAndResumingPublishesAtOnce) {
    file->resumeMonitoring(*events.publisher);
    EXPECT_TRUE(events.drainedNames().isEmpty());
    file->pauseMonitoring(queue);
    file->pauseMonitoring(queue);
    EXPECT_EQ(names(queue), QStringList{EventName::fileMonitorStopped});
    EXPECT_TRUE(file->isPaused());
    file->resumeMonitoring(*events.publisher);
    EXPECT_FALSE(file->isPaused());
    EXPECT_EQ(events.drainedNames(), QStringList{EventName::fileMonitorResumed});
}

TEST_F(FileAndGroupTest, OnlyABookmarkOfThisFileIsStored) {
    file->updateBookmark(Bookmark(FileID(), QByteArray("other")), *events.publisher);
    EXPECT_EQ(file->bookmarkData(), QByteArray("old"));
    EXPECT_TRUE(events.drainedNames().isEmpty());
    file->updateBookmark(Bookmark(file->fileID(), QByteArray("new")), *events.publisher);
    EXPECT_EQ(file->bookmark(), Bookmark(file->fileID(), QByteArray("new")));
    EXPECT_EQ(events.drainedNames(), QStringList{EventName::fileMonitorBookmarkUpdated});
}

TEST_F(FileAndGroupTest, StoreWordCountCountsReachableFilesAndLeavesOthersAsTheyAre) {
    Folder folder;
    auto registry = std::make_shared<WordCountStrategyRegistry>();
    std::optional<FileWordCountValue> answer = FileWordCountValue::value(4);
    registry->registerWordCountStrategy([&](const LocalURL&) { return *answer; }, QStringLiteral("txt"));
    const BookmarkConverter converter(std::make_shared<URLResolver>(),
                                      std::make_shared<FileHandleDealer>(registry));
    auto counts = std::make_shared<FakeCounts>();
    StoreChangedWordCount store(*counts, *counts);
    const Bookmarker bookmarker;

    const auto bookmarkOf = [&](const QString& path) {
        return bookmarker.bookmarkFromURL(LocalURL(path), file->fileID())->data();
    };
    const QString gone = folder.makeFile(QStringLiteral("gone.txt"));
    for (const QString& path : {folder.makeFolder(QStringLiteral("folder.txt")),
                                folder.makeFile(QStringLiteral("notes.odt")), gone}) {
        file->setBookmarkData(bookmarkOf(path));
        if (path == gone) {
            QFile::remove(gone);
        }
        file->storeWordCount(store, converter, queue);
        EXPECT_TRUE(counts->written.empty()) << path.toStdString();
    }
    file->setBookmarkData(QByteArray("damaged"));
    file->storeWordCount(store, converter, queue);
    EXPECT_TRUE(counts->written.empty());

    file->setBookmarkData(bookmarkOf(folder.makeFile(QStringLiteral("draft.txt"))));
    answer = FileWordCountValue::undetermined();
    file->storeWordCount(store, converter, queue);
    EXPECT_TRUE(counts->written.empty());
    answer = FileWordCountValue::value(4);
    file->storeWordCount(store, converter, queue);
    EXPECT_EQ(counts->written, std::vector<std::uint64_t>{4});
    EXPECT_EQ(names(queue), (QStringList{EventName::fileReadabilityChecked, EventName::wordCountChanged}));
}
