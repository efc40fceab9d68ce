#include "Monitoring/Events/AccessingURLFailed.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileGroupEvent.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/Events/FileReadabilityChecked.h"
#include "Monitoring/Events/GroupEvent.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "MonitoringTestSupport.h"

#include <atomic>
#include <thread>

using namespace Monitoring;
using MonitoringTest::PublisherFixture;

namespace {
const FileID fileA(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const FileID fileB(QStringLiteral("22222222-2222-2222-2222-222222222222"));
const GroupID groupA(QStringLiteral("AAAAAAAA-1111-1111-1111-111111111111"));

template <class Event> void expectRoundTrip(const Event& event) {
    EXPECT_EQ(notification(event).name, Event::eventName);
    EXPECT_EQ(notification(event).object, nullptr);
    EXPECT_TRUE(Event::fromUserInfo(event.userInfo()) == event) << Event::eventName.toStdString();
}
} // namespace

TEST(DomainEventTest, EveryEventRoundTripsThroughItsUserInfo) {
    expectRoundTrip(FileMonitorAdded(fileA));
    expectRoundTrip(FileMonitorRemoved(fileA));
    expectRoundTrip(FileMonitorStopped(fileA));
    expectRoundTrip(FileMonitorResumed(fileA));
    expectRoundTrip(FileMonitorBookmarkUpdated(fileA));
    expectRoundTrip(FileContentsChanged(fileA));
    expectRoundTrip(FileMonitorMissing(MissingURLInfo(fileA)));
    expectRoundTrip(FileMonitorMovedToGroup(fileA, groupA));
    expectRoundTrip(FileMonitorDetachedFromGroup(fileA, groupA));
    expectRoundTrip(GroupAdded(groupA));
    expectRoundTrip(GroupRemoved(groupA));
    expectRoundTrip(AccessingURLFailed(QUrl::fromLocalFile(QStringLiteral("/home/ann/Notes.txt"))));
    expectRoundTrip(WordCountChanged(fileA, 3, 7));
    expectRoundTrip(FileReadabilityChecked(fileA, QStringLiteral("damaged")));
    expectRoundTrip(FileReadabilityChecked(fileA, QString()));
}

TEST(DomainEventTest, PayloadsHoldExactlyTheirKeys) {
    const QVariantMap changed = WordCountChanged(fileA, 3, 7).userInfo();
    EXPECT_EQ(changed.keys(), (QStringList{QStringLiteral("file_id"), QStringLiteral("new_count"),
                                           QStringLiteral("old_count")}));
    EXPECT_EQ(changed.value(QStringLiteral("old_count")).toULongLong(), 3u);
    EXPECT_EQ(changed.value(QStringLiteral("new_count")).toULongLong(), 7u);
    EXPECT_EQ(FileMonitorDetachedFromGroup::eventName, QStringLiteral("File Monitor Removed From Group"));
    EXPECT_EQ(FileMonitorMissing(MissingURLInfo(fileA)).userInfo().keys(),
              QStringList{QStringLiteral("file_id")});

    const auto rebuilt =
        FileContentsChanged::fromUserInfo({{QStringLiteral("file_id"), fileA.identifier().toLower()}});
    EXPECT_EQ(rebuilt.fileID().identifier(), fileA.identifier());
}

TEST(DomainEventDeathTest, MalformedPayloadsStopTheProgram) {
    EXPECT_DEATH(FileMonitorAdded::fromUserInfo({}), "\"file_id\" is missing");
    EXPECT_DEATH(FileMonitorAdded::fromUserInfo({{QStringLiteral("file_id"), QStringLiteral("nope")}}),
                 "is no UUID");
    EXPECT_DEATH(FileMonitorAdded::fromUserInfo({{QStringLiteral("file_id"), 5}}), "is no text");
    EXPECT_DEATH(WordCountChanged::fromUserInfo({{QStringLiteral("file_id"), fileA.identifier()},
                                                 {QStringLiteral("old_count"), -1},
                                                 {QStringLiteral("new_count"), 2}}),
                 "is no unsigned number");
    EXPECT_DEATH(AccessingURLFailed::fromUserInfo({{QStringLiteral("url"), QStringLiteral("/tmp/a")}}),
                 "is no URL");
    EXPECT_DEATH(FileMonitorMovedToGroup::fromUserInfo({{QStringLiteral("file_id"), fileA.identifier()}}),
                 "\"group_id\" is missing");
}

TEST(DomainEventPublisherTest, PostsOnlyWhenTheMainQueueRunsAndInPublicationOrder) {
    PublisherFixture fixture;
    std::vector<FileID> delivered;
    auto subscription = fixture.publisher->subscribe<FileContentsChanged>(
        [&](const FileContentsChanged& event) { delivered.push_back(event.fileID()); });

    fixture.publisher->publish(FileContentsChanged(fileA));
    fixture.publisher->publish(FileContentsChanged(fileB));
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(fixture.mainQueue->pending(), 2u);
    fixture.mainQueue->drain();
    EXPECT_EQ(delivered, (std::vector<FileID>{fileA, fileB}));

    subscription.reset();
    fixture.publisher->publish(FileContentsChanged(fileA));
    fixture.mainQueue->drain();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST(DomainEventPublisherTest, AQueueIsReadWhenItsTaskRunsAndCanBePublishedTwice) {
    PublisherFixture fixture;
    DomainEventQueue empty;
    empty.publish(*fixture.publisher);
    EXPECT_TRUE(fixture.drainedNames().isEmpty());

    DomainEventQueue queue;
    queue.enqueue(FileMonitorAdded(fileA));
    queue.publish(*fixture.publisher);
    queue.enqueue(GroupAdded(groupA));
    EXPECT_EQ(fixture.mainQueue->pending(), 1u);
    EXPECT_EQ(fixture.drainedNames(), (QStringList{EventName::fileMonitorAdded, EventName::groupAdded}));

    queue.publish(*fixture.publisher);
    EXPECT_EQ(fixture.drainedNames().size(), 4);
}

TEST(DomainEventPublisherTest, ASubscriptionDestroyedDuringDeliveryIsNotCalledAgain) {
    PublisherFixture fixture;
    int firstCalls = 0;
    int secondCalls = 0;
    DomainEventSubscription second;
    auto first = fixture.publisher->subscribe<GroupRemoved>([&](const GroupRemoved&) {
        ++firstCalls;
        second.reset();
    });
    second = fixture.publisher->subscribe<GroupRemoved>([&](const GroupRemoved&) { ++secondCalls; });
    fixture.publisher->publish(GroupRemoved(groupA));
    fixture.publisher->publish(GroupRemoved(groupA));
    fixture.mainQueue->drain();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

TEST(DomainEventPublisherTest, ASubscriptionOnAnotherQueueRunsThere) {
    PublisherFixture fixture;
    auto other = std::make_shared<Dispatch::ManualExecutor>();
    std::vector<std::uint64_t> counts;
    auto subscription = fixture.publisher->subscribe<WordCountChanged>(
        other, [&](const WordCountChanged& event) { counts.push_back(event.newCount()); });
    fixture.publisher->publish(WordCountChanged(fileA, 0, 5));
    fixture.mainQueue->drain();
    EXPECT_TRUE(counts.empty());
    other->drain();
    EXPECT_EQ(counts, std::vector<std::uint64_t>{5});

    // A delivery already queued there when the subscription ends delivers nothing.
    fixture.publisher->publish(WordCountChanged(fileA, 5, 6));
    fixture.mainQueue->drain();
    subscription.reset();
    other->drain();
    EXPECT_EQ(counts, std::vector<std::uint64_t>{5});

    auto destroyed = std::make_unique<DomainEventSubscription>(fixture.publisher->subscribe<WordCountChanged>(
        other, [&](const WordCountChanged& event) { counts.push_back(event.newCount()); }));
    fixture.publisher->publish(WordCountChanged(fileA, 6, 7));
    fixture.mainQueue->drain();
    destroyed.reset();
    other->drain();
    EXPECT_EQ(counts, std::vector<std::uint64_t>{5});

    // Nor does one queued for a subscription that another replaced.
    subscription = fixture.publisher->subscribe<WordCountChanged>(
        other, [&](const WordCountChanged& event) { counts.push_back(event.newCount()); });
    fixture.publisher->publish(WordCountChanged(fileA, 7, 8));
    fixture.mainQueue->drain();
    subscription = fixture.publisher->subscribe<WordCountChanged>(
        other, [&](const WordCountChanged& event) { counts.push_back(event.newCount() * 100); });
    other->drain();
    EXPECT_EQ(counts, std::vector<std::uint64_t>{5});
}

// Threads publish through the shared publisher while it is replaced and reset; every publication lands on
// one of the publishers' queues and nothing is lost or torn.
TEST(DomainEventPublisherTest, SharedPublisherIsReplacedSafelyWhileOtherThreadsPublish) {
    auto queue = std::make_shared<Dispatch::ManualExecutor>();
    auto center = NotificationCenter::create();
    std::atomic<int> posted{0};
    auto token =
        center->addObserver(EventName::fileContentsChanged, nullptr, [&](const Notification&) { ++posted; });
    DomainEventPublisher::setSharedInstance(std::make_shared<DomainEventPublisher>(center, queue));

    std::atomic<bool> stop{false};
    std::vector<std::thread> publishers;
    std::atomic<int> published{0};
    for (int t = 0; t < 4; ++t) {
        publishers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                DomainEventPublisher::sharedInstance()->publish(FileContentsChanged(fileA));
                ++published;
            }
        });
    }
    std::thread replacer([&] {
        while (!stop) {
            DomainEventPublisher::setSharedInstance(std::make_shared<DomainEventPublisher>(center, queue));
        }
    });
    for (auto& thread : publishers) {
        thread.join();
    }
    stop = true;
    replacer.join();
    queue->drain();
    EXPECT_EQ(posted.load(), published.load());
    DomainEventPublisher::resetSharedInstance();
    EXPECT_EQ(DomainEventPublisher::sharedInstance()->notificationCenter(),
              DomainEventPublisher::defaultNotificationCenter());
    DomainEventPublisher::resetSharedInstance();
}
