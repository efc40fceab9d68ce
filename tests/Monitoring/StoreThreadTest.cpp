#include "Monitoring/Entities/CoreDataFileWordCount.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "MonitoringTestSupport.h"
#include "Shared/Dispatch/SerialWorker.h"

using namespace Monitoring;

// The shape of a unit of work: the body runs in one transaction on the store thread that owns the
// connection, and its events are published from the main queue once the transaction has ended.
TEST(StoreThreadTest, UnitsOfWorkOnTheStoreThreadCommitOrRollBackWhole) {
    MonitoringTest::PublisherFixture events;
    MonitoringTest::Folder folder;
    const QString storePath = folder.path(QStringLiteral("FileWordCount.sqlite"));
    Dispatch::SerialWorker storeThread;
    std::shared_ptr<StoreConnection> connection;
    storeThread.post([&] { connection = StoreConnection::open(storePath); });

    const FileID id;
    const auto runUnitOfWork = [&](std::uint64_t count, bool fail) {
        storeThread.post([&, count, fail] {
            DomainEventQueue queue;
            auto context = ManagedObjectContext::create(connection);
            context->beginTransaction();
            CoreDataFileWordCount::insert(id, count, QDateTime::currentDateTimeUtc(), *context);
            queue.enqueue(WordCountChanged(id, count - 1, count));
            if (fail) {
                context->rollback();
                return;
            }
            context->save();
            events.mainQueue->post([queue, publisher = events.publisher] { queue.publish(*publisher); });
        });
    };
    for (std::uint64_t count = 1; count <= 20; ++count) {
        runUnitOfWork(count, count % 5 == 0);
    }
    storeThread.waitUntilIdle();
    // Each drain runs the final blocks, which queue one posting task each.
    while (events.mainQueue->drain() > 0) {
    }
    EXPECT_EQ(events.posted().size(), 16u);
    EXPECT_EQ(WordCountChanged::fromUserInfo(events.posted().back().userInfo).newCount(), 19u);

    std::int64_t stored = 0;
    storeThread.post([&] {
        auto context = ManagedObjectContext::create(connection);
        stored = CoreDataFileWordCount::fetchRequestForFileID(id).count(*context, {});
        connection.reset();
    });
    storeThread.waitUntilIdle();
    EXPECT_EQ(stored, 16);
}
