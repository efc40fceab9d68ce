#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/Clock/PMKSleepWakeNotifications.h"
#include "Penmark/Engine/Clock/PMKWakeDetector.h"
#include "tests/Penmark/Engine/Clock/FakeTime.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class WakeDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        time.set(2021, 3, 5, 10, 0);
    }

    // One quicksave beat after the wall clock moved by wall seconds and the monotonic clock by mono seconds.
    void beat(qint64 wall, qint64 mono) {
        time.now = time.now.addSecs(wall);
        monotonic += mono * 1000;
        center->post(PMKQuicksaveIntervalDidPassNotification);
    }

    FakeTime time;
    qint64 monotonic = 0;
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    PMKWakeDetector detector{time.clock, center, [this] { return monotonic; }, false};
    QStringList heard;
    NotificationToken sleepToken = center->addObserver(PMKWorkspaceWillSleepNotification, nullptr,
                                                       [this](const Notification&) { heard << "sleep"; });
    NotificationToken wakeToken = center->addObserver(PMKWorkspaceDidWakeNotification, nullptr,
                                                      [this](const Notification&) { heard << "wake"; });
};

} // namespace

TEST_F(WakeDetectorTest, JumpsOfTheWallClockBetweenBeatsCountAsWakes) {
    struct Case {
        const char* what;
        qint64 wall;
        qint64 mono;
        bool wake;
    };
    const Case cases[] = {
        {"a regular beat", 60, 60, false},
        {"a late beat", 95, 95, false},
        {"the wall clock drifted 80 s", 140, 60, false},
        {"a sleep of an hour", 3660, 60, true},
        {"the clock set back an hour", -3540, 60, true},
        {"the clock set forward two minutes", 180, 60, true},
    };
    detector.activateOnRunLoop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        beat(c.wall, c.mono);
        EXPECT_EQ(heard, c.wake ? QStringList{"wake"} : QStringList{});
    }
}

TEST_F(WakeDetectorTest, LogindAnnouncementsArePassedOnAndTheSleepIsNotCountedTwice) {
    detector.activateOnRunLoop();
    beat(60, 60);
    detector.prepareForSleep(true);
    time.now = time.now.addSecs(3600);
    detector.prepareForSleep(false);
    beat(60, 60);
    EXPECT_EQ(heard, (QStringList{"sleep", "wake"}));
}

TEST_F(WakeDetectorTest, InvalidatedDetectorHearsNoBeats) {
    detector.activateOnRunLoop();
    detector.invalidate();
    beat(3600, 60);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(WakeDetectorTest, ASleepNoticedFromTheClocksBringsTheHourAlarmBackOnTime) {
    time.set(2021, 3, 5, 10, 50);
    PMKHourAlarm alarm(time.clock, center);
    alarm.activateOnRunLoop();
    int hourBeats = 0;
    auto token =
        center->addObserver(PMKHourDidPassNotification, nullptr, [&](const Notification&) { ++hourBeats; });
    detector.activateOnRunLoop();

    beat(2 * 3600 + 30 * 60, 60); // 10:50 -> 13:20, the monotonic clock stood still
    EXPECT_EQ(hourBeats, 1);
    EXPECT_EQ(alarm.timer().expectedUpcomingFireDate(), time.local(2021, 3, 5, 14, 0));
}
