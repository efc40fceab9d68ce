#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/Entities/CoreDataGroup.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/Events/GroupEvent.h"
#include "Monitoring/Group/Group.h"
#include "Shared/Dispatch/MainExecutor.h"
#include "StoreFixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <future>
#include <thread>

using namespace Ledgerline;
using namespace Monitoring;

namespace {

using UnitOfWorkTest = LedgerlineTest::StoreFixture;

// Inserts a group through the unit of work's own context.
void insertGroup(UnitOfWork& unitOfWork, const QString& title) {
    CoreDataGroup::insert(GroupID(), title, *unitOfWork.managedObjectContext());
}

TEST_F(UnitOfWorkTest, WithoutBodyNothingRunsNotEvenTheFinalBlock) {
    bool finalRan = false;
    unitOfWork()->finally([&] { finalRan = true; }).execute();
    finish();
    EXPECT_FALSE(finalRan);
    EXPECT_EQ(mainQueue->pending(), 0u);
}

TEST_F(UnitOfWorkTest, ThrowingBodyLeavesTheStoreUnchangedAndReportsBeforeTheFinalBlock) {
    QStringList order;
    QString description;
    auto work = unitOfWork();
    work->when([](UnitOfWork& self) {
            insertGroup(self, QStringLiteral("never stored"));
            throw ApplicationError::generic(QStringLiteral("stop"));
        })
        .onError([&](const UnitOfWorkError& error) {
            order << QStringLiteral("error");
            description = error.description();
        })
        .finally([&] { order << QStringLiteral("final"); })
        .execute();
    finish();
    EXPECT_EQ(order, (QStringList{"error", "final"}));
    EXPECT_EQ(description, QStringLiteral("UoW execution error:\nGeneric error: stop"));
    EXPECT_FALSE(work->stored());
    EXPECT_EQ(rows("file_group"), 0);
}

TEST_F(UnitOfWorkTest, DefaultErrorCallbackReportsToTheInstalledHandler) {
    unitOfWork()
        ->when([](UnitOfWork&) { throw ApplicationError::programmersFault(QStringLiteral("50% of %s")); })
        .execute();
    finish();
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_EQ(
        handler->reports().front(),
        QStringLiteral(
            "Unexpected error executing unit of work: UoW execution error:\nProgrammer's Fault: 50% of %s"));
    EXPECT_TRUE(handler->functions().front().contains("UnitOfWork::UnitOfWork("));
}

TEST_F(UnitOfWorkTest, BodyThatChangesNothingSucceedsAndRunsTheFinalBlock) {
    bool errored = false;
    bool finalRan = false;
    auto work = unitOfWork();
    work->when([](UnitOfWork&) {})
        .onError([&](const UnitOfWorkError&) { errored = true; })
        .finally([&] { finalRan = true; })
        .execute();
    finish();
    EXPECT_FALSE(errored);
    EXPECT_TRUE(finalRan);
    EXPECT_TRUE(work->stored());
}

TEST_F(UnitOfWorkTest, ExecuteNowReturnsBeforeTheBodyHasRunAndKeepsTheFinalBlock) {
    std::promise<void> gate;
    root()->perform([opened = gate.get_future().share()] { opened.wait(); });
    std::atomic<bool> bodyRan = false;
    bool finalRan = false;
    unitOfWork()->finally([&] { finalRan = true; }).executeNow([&](UnitOfWork& self) {
        bodyRan = true;
        insertGroup(self, QStringLiteral("kept"));
    });
    EXPECT_FALSE(bodyRan);
    gate.set_value();
    finish();
    EXPECT_TRUE(bodyRan);
    EXPECT_TRUE(finalRan);
    EXPECT_EQ(rows("file_group"), 1);
}

// A change that the store refuses only at commit: a file in a group that does not exist, with the check
// of references deferred to the commit.
void insertFileOfMissingGroup(UnitOfWork& self) {
    auto* db = self.managedObjectContext()->connection()->handle();
    executeSQL(db, "PRAGMA defer_foreign_keys = ON");
    Statement insert(
        db, QStringLiteral("INSERT INTO monitored_file (file_identifier, group_id) VALUES (?, 999)"));
    insert.bind(1, FileID().identifier());
    insert.run();
}

TEST_F(UnitOfWorkTest, FailedCommitIsRolledBackAndTheNextTransactionSucceeds) {
    std::optional<UnitOfWorkError> failure;
    auto refused = unitOfWork();
    refused->when(insertFileOfMissingGroup)
        .onError([&](const UnitOfWorkError& error) { failure = error; })
        .execute();
    auto accepted = unitOfWork();
    accepted->executeNow([](UnitOfWork& self) { insertGroup(self, QStringLiteral("after")); });
    finish();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), UnitOfWorkError::Kind::coreDataError);
    EXPECT_TRUE(failure->description().startsWith("UoW Core Data error in main context:\n"));
    EXPECT_FALSE(refused->stored());
    EXPECT_TRUE(accepted->stored());
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_EQ(rows("file_group"), 1);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(UnitOfWorkTest, TransactionEndedByTheStoreBehindTheBodyIsNotCommitted) {
    std::optional<UnitOfWorkError> failure;
    unitOfWork()
        ->when([](UnitOfWork& self) {
            insertGroup(self, QStringLiteral("lost"));
            // What the store does on its own after a full disk or an I/O error.
            sqlite3_exec(self.managedObjectContext()->connection()->handle(), "ROLLBACK", nullptr, nullptr,
                         nullptr);
        })
        .onError([&](const UnitOfWorkError& error) { failure = error; })
        .execute();
    finish();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), UnitOfWorkError::Kind::coreDataTransactionError);
    EXPECT_EQ(rows("file_group"), 0);
    EXPECT_TRUE(inTransaction([](UnitOfWork& self) { insertGroup(self, QStringLiteral("next")); }));
}

TEST_F(UnitOfWorkTest, EventsAreOnlyPublishedForStoredTransactions) {
    for (const bool fail : {true, false}) {
        DomainEventQueue queue;
        const GroupID groupID;
        unitOfWork()
            ->when([queue, groupID, fail](UnitOfWork& self) mutable {
                CoreDataGroup::insert(groupID, QStringLiteral("g"), *self.managedObjectContext());
                queue.enqueue(GroupAdded(groupID));
                if (fail) {
                    throw ApplicationError::generic(QStringLiteral("rolled back"));
                }
            })
            .onError([](const UnitOfWorkError&) {})
            .finallyPublishing(queue)
            .execute();
        finish();
    }
    EXPECT_EQ(postedNames(), QStringList{EventName::groupAdded});
    EXPECT_EQ(rows("file_group"), 1);
}

TEST_F(UnitOfWorkTest, FinalBlocksRunOnTheMainQueueInTheOrderTheTransactionsEnd) {
    const auto mainThread = std::this_thread::get_id();
    QStringList order;
    for (const QString name : {"first", "second", "third"}) {
        unitOfWork()
            ->when([name](UnitOfWork& self) { insertGroup(self, name); })
            .finally([&, name] {
                EXPECT_TRUE(std::this_thread::get_id() == mainThread);
                order << name;
            })
            .execute();
    }
    finish();
    EXPECT_EQ(order, (QStringList{"first", "second", "third"}));
    EXPECT_EQ(rows("file_group"), 3);
}

TEST_F(UnitOfWorkTest, ManyUnitsOfWorkFromSeveralThreadsAllCommit) {
    std::vector<std::thread> threads;
    std::atomic<int> finals = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                unitOfWork()
                    ->when([](UnitOfWork& self) { insertGroup(self, QStringLiteral("parallel")); })
                    .finally([&] { ++finals; })
                    .execute();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    finish();
    EXPECT_EQ(finals, 100);
    EXPECT_EQ(rows("file_group"), 100);
}

} // namespace

namespace {

// The application's own main queue: the Qt event loop of the thread that made the application object.
TEST_F(UnitOfWorkTest, OnTheQtMainLoopTheFinalBlockRunsOnTheApplicationThread) {
    int argc = 1;
    char name[] = "LedgerlineCoreDataTest";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    locator->setMainQueue(std::make_shared<Dispatch::MainExecutor>());
    QStringList order;
    bool onApplicationThread = false;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    unitOfWork()
        ->when([](UnitOfWork&) { throw ApplicationError::generic(QStringLiteral("x")); })
        .onError([&](const UnitOfWorkError&) { order << QStringLiteral("error"); })
        .finally([&] {
            order << QStringLiteral("final");
            onApplicationThread = QThread::currentThread() == application.thread();
            loop.quit();
        })
        .execute();
    loop.exec();
    EXPECT_EQ(order, (QStringList{"error", "final"}));
    EXPECT_TRUE(onApplicationThread);
    locator->setMainQueue(mainQueue);
}

} // namespace
