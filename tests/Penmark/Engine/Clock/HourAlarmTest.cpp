#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKSleepWakeNotifications.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Penmark/Engine/Clock/FakeTime.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class HourAlarmTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // An active alarm made at the given local time.
    std::unique_ptr<PMKHourAlarm> alarmAt(int h, int mi, int s = 0) {
        time.set(2021, 3, 5, h, mi, s);
        auto alarm = std::make_unique<PMKHourAlarm>(time.clock, center);
        alarm->activateOnRunLoop();
        return alarm;
    }

    FakeTime time;
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    int beats = 0;
    const void* beatObject = nullptr;
    NotificationToken token =
        center->addObserver(PMKHourDidPassNotification, nullptr, [this](const Notification& n) {
            ++beats;
            beatObject = n.object;
        });
};

} // namespace

TEST_F(HourAlarmTest, FirstFiresAtTheNextFullHourThenEveryFullHour) {
    auto alarm = alarmAt(10, 20);
    EXPECT_EQ(alarm->timer().name(), "HourAlarmTimer");
    EXPECT_EQ(alarm->timer().expectedUpcomingFireDate(), time.local(2021, 3, 5, 11, 0));
    EXPECT_EQ(alarm->timer().scheduledFireDate(), time.local(2021, 3, 5, 11, 0));

    time.set(2021, 3, 5, 11, 0, 2);
    alarm->timer().timerDidFire();
    EXPECT_EQ(beats, 1);
    EXPECT_EQ(beatObject, alarm.get());
    EXPECT_EQ(alarm->timer().expectedUpcomingFireDate(), time.local(2021, 3, 5, 12, 0));
    EXPECT_EQ(alarm->timer().scheduledFireDate(), time.local(2021, 3, 5, 12, 0));

    // A backing timer that fires half a minute early still moves on to the following hour.
    time.set(2021, 3, 5, 11, 59, 30);
    alarm->timer().timerDidFire();
    EXPECT_EQ(alarm->timer().expectedUpcomingFireDate(), time.local(2021, 3, 5, 13, 0));
}

TEST_F(HourAlarmTest, AFiringLongBeforeItsDateBeatsButKeepsTheDate) {
    auto alarm = alarmAt(10, 20);
    time.set(2021, 3, 5, 10, 30);
    alarm->timer().timerDidFire();
    EXPECT_EQ(beats, 1);
    EXPECT_EQ(alarm->timer().expectedUpcomingFireDate(), time.local(2021, 3, 5, 11, 0));
    EXPECT_EQ(alarm->timer().scheduledFireDate(), time.local(2021, 3, 5, 11, 0));
}

TEST_F(HourAlarmTest, SleepAndWake) {
    struct Case {
        const char* what;
        QTime armed;
        QTime wake;
        QTime expectedAfter;
        int beats;
    };
    const Case cases[] = {
        {"slept through hours", QTime(10, 50), QTime(13, 20), QTime(14, 0), 1},
        {"slept within the hour", QTime(10, 20), QTime(10, 40), QTime(11, 0), 0},
        {"woke a moment before the hour", QTime(11, 10), QTime(11, 59, 30), QTime(13, 0), 1},
        {"clock set back by hours", QTime(10, 20), QTime(8, 10), QTime(9, 0), 1},
        {"clock set back within the hour", QTime(10, 40), QTime(10, 5), QTime(11, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beats = 0;
        auto alarm = alarmAt(c.armed.hour(), c.armed.minute());
        center->post(PMKWorkspaceWillSleepNotification);
        time.set(2021, 3, 5, c.wake.hour(), c.wake.minute(), c.wake.second());
        center->post(PMKWorkspaceDidWakeNotification);
        EXPECT_EQ(beats, c.beats);
        EXPECT_EQ(alarm->timer().expectedUpcomingFireDate(),
                  QDateTime(QDate(2021, 3, 5), c.expectedAfter, time.zone));
        EXPECT_EQ(alarm->timer().scheduledFireDate(), alarm->timer().expectedUpcomingFireDate());
    }
}

TEST_F(HourAlarmTest, InactiveAlarmIgnoresWakesAndRefusesFirings) {
    auto alarm = alarmAt(10, 50);
    alarm->invalidate();
    time.set(2021, 3, 5, 13, 20);
    center->post(PMKWorkspaceDidWakeNotification);
    EXPECT_EQ(beats, 0);
    EXPECT_FALSE(alarm->timer().scheduledFireDate().isValid());
    EXPECT_THROW(alarm->timer().timerDidFire(), NamedException);
}

TEST_F(HourAlarmTest, ActivatingTwiceRaisesAndReactivationAfterInvalidateWorks) {
    auto alarm = alarmAt(10, 20);
    try {
        alarm->activateOnRunLoop();
        FAIL() << "activated twice";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::internalInconsistency);
        EXPECT_EQ(e.reason(), "cannot activate an already activated timer");
    }
    alarm->invalidate();
    EXPECT_FALSE(alarm->timer().isActive());
    alarm->activateOnRunLoop();
    EXPECT_TRUE(alarm->timer().isActive());
}

TEST(AutoadjustingTimerTest, OneShotTimerStopsAfterFiring) {
    ensureApplication();
    FakeTime time;
    time.set(2021, 3, 5, 10, 0);
    const auto center = NotificationCenter::create();
    int fired = 0;
    auto timer = PMKAutoadjustingTimer::timerWithFireDate(
        time.local(2021, 3, 5, 10, 5), 300, [&](PMKAutoadjustingTimer&) { ++fired; }, {}, false, time.clock,
        *center);
    timer->activateOnRunLoop();
    time.set(2021, 3, 5, 10, 5);
    timer->timerDidFire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isActive());

    // A repeating timer without a rule steps by its interval.
    auto repeating = PMKAutoadjustingTimer::timerWithFireDate(
        time.local(2021, 3, 5, 10, 5), 300, [&](PMKAutoadjustingTimer&) { ++fired; }, {}, true, time.clock,
        *center);
    repeating->activateOnRunLoop();
    repeating->timerDidFire();
    EXPECT_EQ(repeating->expectedUpcomingFireDate(), time.local(2021, 3, 5, 10, 10));
}

TEST(HourAlarmDaylightSavingTest, BeatsStayOnTheLocalFullHourThroughHalfHourShifts) {
    ensureApplication();
    struct Case {
        QDate day;
        QList<int> hours;     // the hour slot of each beat of the day
        QList<int> offMinute; // hours whose beat is not at minute 0
    };
    // Lord Howe: spring forward 02:00 -> 02:30 on 3 October 2021, fall back 02:00 -> 01:30 on 4 April 2021.
    QList<int> everyHour;
    for (int h = 1; h < 24; ++h) {
        everyHour.append(h);
    }
    const Case cases[] = {{QDate(2021, 10, 3), everyHour, {2}}, {QDate(2021, 4, 4), everyHour, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        FakeTime time("Australia/Lord_Howe");
        auto center = NotificationCenter::create();
        time.now = QDateTime(c.day, QTime(0, 10), time.zone);
        PMKHourAlarm alarm(time.clock, center);
        alarm.activateOnRunLoop();

        QList<int> hours;
        QList<int> offMinute;
        auto token = center->addObserver(PMKHourDidPassNotification, nullptr, [&](const Notification&) {
            const QDateTime beat = time.clock->nowWithDeltaToTheHour().toTimeZone(time.zone);
            hours.append(beat.time().hour());
            if (beat.time().minute() != 0) {
                offMinute.append(beat.time().hour());
            }
        });
        while (time.now.date() == c.day) {
            time.now = alarm.timer().expectedUpcomingFireDate().addSecs(1);
            if (time.now.toTimeZone(time.zone).date() != c.day) {
                break;
            }
            alarm.timer().timerDidFire();
        }
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(offMinute, c.offMinute);
    }
}
