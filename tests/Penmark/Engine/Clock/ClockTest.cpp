#include "tests/Penmark/Engine/Clock/FakeTime.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ClockTest, NowWithDeltaToTheHourSnapsOnlyWithinAMinuteBeforeTheHour) {
    FakeTime time;
    struct Case {
        QTime now;
        QTime expected;
    };
    const Case cases[] = {
        {QTime(10, 59, 30), QTime(11, 0, 0)},
        {QTime(10, 59, 0), QTime(11, 0, 0)},
        {QTime(11, 0, 5), QTime(11, 0, 5)},
        {QTime(10, 58, 59), QTime(10, 58, 59)},
    };
    for (const Case& c : cases) {
        time.now = QDateTime(QDate(2021, 3, 5), c.now, time.zone);
        EXPECT_EQ(time.clock->nowWithDeltaToTheHour(), QDateTime(QDate(2021, 3, 5), c.expected, time.zone));
    }
}

TEST(ClockTest, NextFullHourCrossesMidnight) {
    FakeTime time;
    EXPECT_EQ(time.clock->nextFullHourAfter(time.local(2021, 3, 5, 23, 15)), time.local(2021, 3, 6, 0, 0));
    time.set(2021, 3, 5, 23, 59, 30);
    EXPECT_EQ(time.clock->nowWithDeltaToTheHour(), time.local(2021, 3, 6, 0, 0));
}

TEST(ClockTest, ReadsTheCalendarOfItsSupplier) {
    const PMKClock tokyo(
        std::make_shared<MBXCalendarSupplier>(MBXCalendar(QTimeZone("Asia/Tokyo")), QLocale::c()));
    EXPECT_EQ(tokyo.calendar().timeZone(), QTimeZone("Asia/Tokyo"));
    const PMKClock user(std::make_shared<MBXCalendarSupplier>());
    EXPECT_TRUE(user.calendar().isAutoupdating());
}

TEST(ClockTest, AClockWithoutACalendarSupplierStopsTheProgramAtOnce) {
    EXPECT_DEATH(PMKClock(nullptr), "without a calendar supplier");
}
