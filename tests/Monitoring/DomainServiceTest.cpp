#include "FakeCollaborators.h"
#include "Monitoring/Events/AccessingURLFailed.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/Events/FileReadabilityChecked.h"
#include "Monitoring/Events/GroupEvent.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "Monitoring/File/FileStoreError.h"
#include "Monitoring/Services/FileMonitoringError.h"
#include "Monitoring/Services/GroupProvisioning.h"
#include "Monitoring/Services/GroupProvisioningError.h"
#include "Monitoring/Services/GroupRemoval.h"
#include "Monitoring/Services/MonitorFile.h"
#include "Monitoring/Services/MonitorRemoval.h"
#include "Monitoring/Services/StoreChangedWordCount.h"
#include "Monitoring/Services/Updating/FileMonitorFactory.h"
#include "Monitoring/Services/Updating/UpdateWordCounts.h"
#include "Monitoring/URL/Bookmarker.h"
#include "MonitoringTestSupport.h"

using namespace Monitoring;
using namespace MonitoringTest;

namespace {

std::shared_ptr<WordCountStrategyRegistry> textRegistry() {
    auto registry = std::make_shared<WordCountStrategyRegistry>();
    registry->registerWordCountStrategy([](const LocalURL&) { return FileWordCountValue::value(1); },
                                        QStringLiteral("txt"));
    return registry;
}

} // namespace

// Every count also says whether the file could be read: a readable file loses its mark even when its
// count is unchanged, and an unreadable one keeps its stored history.
TEST(StoreChangedWordCountTest, StoresOnlyDeterminedCountsThatDifferFromTheStoredOne) {
    struct Case {
        const char* name;
        std::optional<FileWordCount> stored;
        FileWordCountValue next;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> change;
    };
    const std::vector<Case> cases{
        {"none to 0", std::nullopt, FileWordCountValue::value(0),
         std::pair<std::uint64_t, std::uint64_t>{0, 0}},
        {"none to 5", std::nullopt, FileWordCountValue::value(5),
         std::pair<std::uint64_t, std::uint64_t>{0, 5}},
        {"3 to 3", FileWordCount(3), FileWordCountValue::value(3), std::nullopt},
        {"3 to 7", FileWordCount(3), FileWordCountValue::value(7),
         std::pair<std::uint64_t, std::uint64_t>{3, 7}},
        {"3 to undetermined", FileWordCount(3), FileWordCountValue::undetermined(), std::nullopt},
        {"none to undetermined", std::nullopt, FileWordCountValue::undetermined(), std::nullopt},
        {"3 to unreadable", FileWordCount(3), FileWordCountValue::unreadable(QStringLiteral("damaged")),
         std::nullopt},
        {"undetermined to 5", FileWordCount(), FileWordCountValue::value(5),
         std::pair<std::uint64_t, std::uint64_t>{0, 5}},
        {"undetermined to 0", FileWordCount(), FileWordCountValue::value(0), std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const FileID id;
        auto counts = std::make_shared<FakeCounts>();
        if (testCase.stored) {
            counts->stored.insert_or_assign(id.identifier(), *testCase.stored);
        }
        DomainEventQueue queue;
        StoreChangedWordCount(*counts, *counts).storeChangedWordCount(testCase.next, id, queue);
        std::vector<Notification> posted;
        std::vector<FileReadabilityChecked> checks;
        for (const auto& notification : queue.notifications()) {
            if (notification.name == FileReadabilityChecked::eventName) {
                checks.push_back(FileReadabilityChecked::fromUserInfo(notification.userInfo));
            } else {
                posted.push_back(notification);
            }
        }
        if (testCase.next.hasValue() || !testCase.next.unreadableReason().isEmpty()) {
            EXPECT_EQ(checks, std::vector{FileReadabilityChecked(id, testCase.next.unreadableReason())});
        } else {
            EXPECT_TRUE(checks.empty());
        }
        if (!testCase.change) {
            EXPECT_TRUE(counts->written.empty());
            EXPECT_TRUE(posted.empty());
            continue;
        }
        EXPECT_EQ(counts->written, std::vector<std::uint64_t>{testCase.change->second});
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(WordCountChanged::fromUserInfo(posted[0].userInfo),
                  WordCountChanged(id, testCase.change->first, testCase.change->second));
    }
}

class MonitorFileTest : public ::testing::Test {
protected:
    Folder folder;
    CallLog log = std::make_shared<QStringList>();
    FakeMonitorRepository repository{log};
    DomainEventQueue queue;
    PublisherFixture events;
    MonitorFile service{std::make_shared<MonitorVendor>(std::make_shared<FileHandleDealer>(textRegistry()),
                                                        manualUpdatingFileMonitors(events.publisher))};
    int existing = 0;
    MonitorFile::ExistingMonitorHandler onExisting = [this](const LocalURL&, const QString&) {
        ++existing;
    };
};

TEST_F(MonitorFileTest, AddsAMonitorAndQueuesItsAddition) {
    const FileID id;
    service.monitorFile(LocalURL(folder.makeFile(QStringLiteral("a.txt"))), id, queue, repository,
                        onExisting);
    ASSERT_EQ(repository.monitors.count(id.identifier()), 1u);
    ASSERT_EQ(queue.notifications().size(), 1u);
    EXPECT_EQ(FileMonitorAdded::fromUserInfo(queue.notifications()[0].userInfo), FileMonitorAdded(id));
    EXPECT_EQ(existing, 0);
}

TEST_F(MonitorFileTest, AnAlreadyMonitoredLocationIsHandedToTheCallerOnce) {
    const QString path = folder.makeFile(QStringLiteral("a.txt"));
    repository.monitoredPaths.append(path);
    service.monitorFile(LocalURL(path), FileID(), queue, repository, onExisting);
    EXPECT_EQ(existing, 1);
    EXPECT_TRUE(queue.notifications().empty());
    EXPECT_TRUE(repository.monitors.empty());
}

TEST_F(MonitorFileTest, FoldersUnregisteredExtensionsAndRepositoryRefusalsThrow) {
    for (const QString& path :
         {folder.makeFolder(QStringLiteral("folder.txt")), folder.makeFile(QStringLiteral("a.odt"))}) {
        try {
            service.monitorFile(LocalURL(path), FileID(), queue, repository, onExisting);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileMonitoringError& error) {
            EXPECT_EQ(error.code(), FileMonitoringError::Code::couldNotVendMonitor);
        }
    }
    repository.addError = [] {
        throw MonitorRepositoryError(MonitorRepositoryError::Code::couldNotCreateBookmark);
    };
    try {
        service.monitorFile(LocalURL(folder.makeFile(QStringLiteral("b.txt"))), FileID(), queue, repository,
                            onExisting);
        ADD_FAILURE() << "no error";
    } catch (const FileMonitoringError& error) {
        EXPECT_EQ(error.code(), FileMonitoringError::Code::couldNotAddMonitor);
        EXPECT_EQ(error.repositoryError(),
                  MonitorRepositoryError(MonitorRepositoryError::Code::couldNotCreateBookmark));
    }
    repository.addError = [] {
        throw std::runtime_error("disk full");
    };
    EXPECT_THROW(service.monitorFile(LocalURL(folder.makeFile(QStringLiteral("c.txt"))), FileID(), queue,
                                     repository, onExisting),
                 std::runtime_error);
    EXPECT_TRUE(queue.notifications().empty());
}

namespace {

class FakeFileStore : public FileStore {
public:
    void addFile(const NewFile&) override {}
    void removeFile(const FileID& fileID) override {
        if (!known.contains(fileID.identifier())) {
            throw FileStoreError(FileStoreError::Code::fileNotFound);
        }
    }
    std::vector<std::shared_ptr<File>> allFiles() override { return {}; }
    std::shared_ptr<File> fileWithID(const FileID&) override { return nullptr; }
    QStringList known;
};

class FakeGroups : public GroupRepository {
public:
    void addGroup(const NewGroup& group) override {
        if (fail) {
            fail(group.groupID());
        }
    }
    void removeGroup(const GroupID& groupID) override {
        if (fail) {
            fail(groupID);
        }
    }
    std::vector<std::shared_ptr<Group>> allGroups() override { return {}; }
    std::shared_ptr<Group> groupWithID(const GroupID&) override { return nullptr; }
    std::function<void(const GroupID&)> fail;
};

} // namespace

TEST(MonitorAndGroupServicesTest, QueueTheirEventOnlyWhenTheRepositoryAgrees) {
    auto files = std::make_shared<FakeFileStore>();
    const FileID known;
    files->known.append(known.identifier());
    DomainEventQueue queue;
    MonitorRemoval removal(*files);
    EXPECT_THROW(removal.removeMonitor(FileID(), queue), FileStoreError);
    removal.removeMonitor(known, queue);

    auto groups = std::make_shared<FakeGroups>();
    const GroupID group;
    GroupProvisioning provisioning(*groups);
    GroupRemoval groupRemoval(*groups);
    provisioning.createGroup(group, QStringLiteral("Novel"), queue);
    groupRemoval.removeGroup(group, queue);

    groups->fail = [](const GroupID& id) {
        throw GroupRepositoryError::groupAlreadyExists(id);
    };
    try {
        provisioning.createGroup(group, QStringLiteral("Novel"), queue);
        ADD_FAILURE() << "no error";
    } catch (const GroupProvisioningError& error) {
        EXPECT_EQ(error.error(), GroupRepositoryError::groupAlreadyExists(group));
    }
    EXPECT_THROW(groupRemoval.removeGroup(group, queue), GroupRepositoryError);
    groups->fail = [](const GroupID&) {
        throw std::runtime_error("other");
    };
    EXPECT_THROW(provisioning.createGroup(group, QStringLiteral("Novel"), queue), std::runtime_error);

    QStringList names;
    for (const auto& posted : queue.notifications()) {
        names.append(posted.name);
    }
    EXPECT_EQ(names,
              (QStringList{EventName::fileMonitorRemoved, EventName::groupAdded, EventName::groupRemoved}));
}

namespace {

class UpdateWordCountsTest : public ::testing::Test {
protected:
    // A monitored file with a real monitor, answered by the repository.
    Bookmark monitored(const QString& name, const FileID& id = FileID()) {
        const QString path = folder.makeFile(name);
        auto handle = dealer->fileHandle(FileInfo(LocalURL(path), id));
        repository->monitors.insert_or_assign(id.identifier(),
                                              manualUpdatingFileMonitors(events.publisher)(handle));
        return *Bookmarker().bookmarkFromURL(LocalURL(path), id);
    }
    std::unique_ptr<UpdateWordCounts> makePass() {
        auto pass =
            std::make_unique<UpdateWordCounts>(refresher, *repository, unmonitorable, *events.publisher);
        pass->setSecurityScopedAccess(std::make_unique<SharedAccess>(access));
        pass->setURLResolver(std::make_unique<URLResolver>(URLResolver::SearchLimits{}, QStringList{}));
        return pass;
    }
    // Lets the test keep the fake it configures.
    class SharedAccess : public SecurityScopedAccess {
    public:
        explicit SharedAccess(std::shared_ptr<FakeAccess> access) : access_(std::move(access)) {}
        Outcome startAccessing(const LocalURL& url) override { return access_->startAccessing(url); }
        void stopAccessing(const LocalURL& url) override { access_->stopAccessing(url); }

    private:
        std::shared_ptr<FakeAccess> access_;
    };

    PublisherFixture events;
    Folder folder;
    CallLog log = std::make_shared<QStringList>();
    std::shared_ptr<FakeMonitorRepository> repository = std::make_shared<FakeMonitorRepository>(log);
    std::shared_ptr<FakeAccess> access = std::make_shared<FakeAccess>();
    FakeRefresher refresher{log};
    FakeUnmonitorableHandler unmonitorable{log};
    std::shared_ptr<FileHandleDealer> dealer = std::make_shared<FileHandleDealer>(textRegistry());
};

} // namespace

TEST_F(UpdateWordCountsTest, AnEmptyListPublishesNothing) {
    makePass()->updateBookmarks({});
    EXPECT_TRUE(events.drainedNames().isEmpty());
    EXPECT_TRUE(log->isEmpty());
}

TEST_F(UpdateWordCountsTest, ReportsMissingFilesFirstThenEachFoundFileInOrder) {
    const FileID gone;
    const FileID first;
    const FileID refused;
    const FileID last;
    const Bookmark goneBookmark = monitored(QStringLiteral("gone.txt"), gone);
    QFile::remove(folder.path(QStringLiteral("gone.txt")));
    const Bookmark refusedBookmark = monitored(QStringLiteral("refused.txt"), refused);
    access->refused.append(folder.path(QStringLiteral("refused.txt")));

    makePass()->updateBookmarks({monitored(QStringLiteral("first.txt"), first), goneBookmark, refusedBookmark,
                                 monitored(QStringLiteral("last.txt"), last)});
    events.drainedNames();
    const auto& posted = events.posted();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(FileMonitorMissing::fromUserInfo(posted[0].userInfo).fileID(), gone);
    EXPECT_EQ(FileContentsChanged::fromUserInfo(posted[1].userInfo).fileID(), first);
    EXPECT_EQ(AccessingURLFailed::fromUserInfo(posted[2].userInfo).URL(),
              QUrl::fromLocalFile(folder.path(QStringLiteral("refused.txt"))));
    EXPECT_EQ(FileContentsChanged::fromUserInfo(posted[3].userInfo).fileID(), last);
    // The refused file is neither refreshed nor asked for its monitor.
    EXPECT_EQ(*log, (QStringList{QStringLiteral("monitor ") + first.identifier(),
                                 QStringLiteral("monitor ") + last.identifier()}));
}

TEST_F(UpdateWordCountsTest, AStaleBookmarkIsRefreshedBeforeTheMonitorIsAsked) {
    const FileID id;
    const Bookmark bookmark = monitored(QStringLiteral("a.txt"), id);
    ASSERT_TRUE(QFile::rename(folder.path(QStringLiteral("a.txt")), folder.path(QStringLiteral("b.txt"))));
    makePass()->updateBookmarks({bookmark});
    EXPECT_EQ(*log, (QStringList{QStringLiteral("refresh ") + id.identifier(),
                                 QStringLiteral("monitor ") + id.identifier()}));
    EXPECT_EQ(events.drainedNames(), QStringList{EventName::fileContentsChanged});
}

TEST_F(UpdateWordCountsTest, AFoundFileWithoutMonitorGoesToTheUnmonitorableHandler) {
    const FileID id;
    const QString path = folder.makeFile(QStringLiteral("a.txt"));
    makePass()->updateBookmarks({*Bookmarker().bookmarkFromURL(LocalURL(path), id)});
    EXPECT_EQ(*log, (QStringList{QStringLiteral("monitor ") + id.identifier(),
                                 QStringLiteral("unmonitorable ") + id.identifier()}));
    EXPECT_TRUE(events.drainedNames().isEmpty());
}

TEST_F(UpdateWordCountsTest,
       AFileThatVanishesAfterResolvingIsMissingAndARefusedOneWithoutPathKeepsItsRecordedPath) {
    const FileID vanished;
    const FileID refused;
    const Bookmark vanishedBookmark = monitored(QStringLiteral("vanished.txt"), vanished);
    const Bookmark refusedBookmark = monitored(QStringLiteral("refused.txt"), refused);
    access->vanished.append(folder.path(QStringLiteral("vanished.txt")));
    access->refused.append(folder.path(QStringLiteral("refused.txt")));
    // The file goes away between being found and being opened.
    access->beforeAnswer = [](const LocalURL& url) {
        QFile::remove(url.recordedPath());
    };

    makePass()->updateBookmarks({vanishedBookmark, refusedBookmark});
    events.drainedNames();
    const auto& posted = events.posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(FileMonitorMissing::fromUserInfo(posted[0].userInfo).fileID(), vanished);
    EXPECT_EQ(AccessingURLFailed::fromUserInfo(posted[1].userInfo).URL(),
              QUrl::fromLocalFile(folder.path(QStringLiteral("refused.txt"))));
    EXPECT_TRUE(log->isEmpty());
}
