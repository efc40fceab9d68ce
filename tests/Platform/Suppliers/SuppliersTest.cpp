#include "Platform/Suppliers/MBXCalendarSupplier.h"
#include "Platform/Suppliers/MBXNotificationCenter.h"
#include "Platform/Suppliers/MBXUserDefaults.h"
#include "tests/Support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SuppliersTest, EachSupplierHandsOutOneInstanceUntilReplaced) {
    EXPECT_EQ(MBXNotificationCenter::defaultCenter(), MBXNotificationCenter::defaultCenter());
    EXPECT_EQ(MBXCalendarSupplier::calendarSupplier(), MBXCalendarSupplier::sharedInstance());

    auto center = NotificationCenter::create();
    MBXNotificationCenter::setDefaultCenter(center);
    EXPECT_EQ(MBXNotificationCenter::defaultCenter(), center);
    MBXNotificationCenter::setDefaultCenter(nullptr);
    EXPECT_NE(MBXNotificationCenter::defaultCenter(), nullptr);
    EXPECT_NE(MBXNotificationCenter::defaultCenter(), center);

    auto supplier =
        std::make_shared<MBXCalendarSupplier>(MBXCalendar(QTimeZone::utc()), QLocale(QLocale::German));
    MBXCalendarSupplier::setSharedInstance(supplier);
    EXPECT_EQ(MBXCalendarSupplier::sharedInstance()->autoupdatingCalendar(), MBXCalendar(QTimeZone::utc()));
    EXPECT_EQ(MBXCalendarSupplier::sharedInstance()->autoupdatingLocale().language(), QLocale::German);
    MBXCalendarSupplier::setSharedInstance(nullptr);
    EXPECT_TRUE(MBXCalendarSupplier::sharedInstance()->autoupdatingCalendar().isAutoupdating());
    EXPECT_EQ(MBXCalendarSupplier::sharedInstance()->autoupdatingLocale(), QLocale::system());
}

TEST(SuppliersTest, StandardUserDefaultsCanBeRedirected) {
    QTemporaryDir folder;
    auto defaults = std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"));
    MBXUserDefaults::setStandardUserDefaults(defaults);
    EXPECT_EQ(MBXUserDefaults::standardUserDefaults(), defaults);
    EXPECT_EQ(MBXUserDefaults::sharedInstance()->userDefaults(), defaults);
    MBXUserDefaults::setStandardUserDefaults(nullptr);
}
