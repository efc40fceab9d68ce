#include "Shared/Dispatch/MainExecutor.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "Shared/Dispatch/SerialWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace Dispatch;

TEST(MainExecutorTest, RunsOnTheApplicationThreadAfterTheCallerReturnsToTheLoop) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    MainExecutor main;
    std::vector<int> order;
    std::thread::id ranOn;

    main.post([&] { order.push_back(1); });
    std::thread other([&] {
        main.post([&] {
            ranOn = std::this_thread::get_id();
            order.push_back(2);
        });
    });
    other.join();
    order.push_back(0);
    EXPECT_EQ(order, std::vector<int>{0});

    QEventLoop loop;
    main.post([&] { loop.quit(); });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(SerialWorkerTest, RunsTasksInOrderOffTheCallingThreadAndFinishesThemWhenDestroyed) {
    std::mutex mutex;
    std::vector<int> order;
    std::thread::id workerThread;
    {
        SerialWorker worker;
        EXPECT_FALSE(worker.isCurrent());
        worker.post([&] {
            workerThread = std::this_thread::get_id();
            EXPECT_TRUE(worker.isCurrent());
        });
        for (int i = 0; i < 100; ++i) {
            worker.post([&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
            });
        }
        worker.waitUntilIdle();
        std::lock_guard lock(mutex);
        EXPECT_EQ(order.size(), 100u);
        worker.post([&] { order.push_back(100); });
    }
    ASSERT_EQ(order.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

TEST(SerialWorkerDeathTest, WaitingUntilIdleOnTheWorkersOwnThreadStopsTheProgramInsteadOfHanging) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SerialWorker worker;
            worker.post([&worker] { worker.waitUntilIdle(); });
            worker.waitUntilIdle();
        },
        "waitUntilIdle called on the worker's own thread");
}

TEST(ManualExecutorTest, DrainRunsTasksPostedWhileDraining) {
    ManualExecutor executor;
    std::vector<int> order;
    executor.post([&] {
        order.push_back(1);
        executor.post([&] { order.push_back(3); });
    });
    executor.post([&] { order.push_back(2); });
    EXPECT_EQ(executor.pending(), 2u);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(executor.drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(executor.runNext());
}
