#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Penmark/Engine/Clock/FakeTime.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(QuicksavingAlarmTest, PostsItsBeatAndCanBeActivatedAgainOnlyAfterInvalidate) {
    ensureApplication();
    auto center = NotificationCenter::create();
    std::vector<Notification> posted;
    auto token = center->addObserver(PMKQuicksaveIntervalDidPassNotification, nullptr,
                                     [&](const Notification& n) { posted.push_back(n); });
    PMKQuicksavingAlarm alarm(center);
    alarm.activateOnRunLoop();
    EXPECT_TRUE(alarm.isActive());
    try {
        alarm.activateOnRunLoop();
        FAIL() << "activated twice";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::internalInconsistency);
        EXPECT_EQ(e.reason(), "quicksaving timer was already activated");
    }
    alarm.invalidate();
    EXPECT_FALSE(alarm.isActive());
    EXPECT_NO_THROW(alarm.activateOnRunLoop());

    alarm.intervalDidPass();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "Rivoverad Interval Did Pass");
    EXPECT_EQ(posted[0].object, &alarm);
    EXPECT_TRUE(posted[0].userInfo.isEmpty());
}
