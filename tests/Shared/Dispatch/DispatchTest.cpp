#include "Shared/Dispatch/MainExecutor.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "Shared/Dispatch/SerialWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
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

TEST(MainExecutorTest, AStoreThreadPostingWhileTheApplicationGoesAwayLosesItsTasksAndNothingElse) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    MainExecutor main;
    // Written by the tasks on the main thread only, read there once the store thread posted them all.
    std::vector<int> ran;
    std::atomic<int> posted = 0;
    std::atomic<bool> stop = false;
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    std::thread store([&] {
        for (int i = 0; !stop; ++i) {
            main.post([&ran, i] { ran.push_back(i); });
            posted = i + 1;
        }
    });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        while (posted < 2000) {
            std::this_thread::yield();
        }
        loop.quit();
    });
    loop.exec();
    QCoreApplication::processEvents();
    app.reset(); // while the store thread goes on posting
    stop = true;
    store.join();

    ASSERT_FALSE(ran.empty());
    for (std::size_t i = 0; i < ran.size(); ++i) {
        ASSERT_EQ(ran[i], static_cast<int>(i));
    }
    // A new application object runs what is posted from then on.
    app = std::make_unique<QCoreApplication>(argc, argv);
    ran.clear();
    main.post([&ran] { ran.push_back(-1); });
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, std::vector<int>{-1});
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
