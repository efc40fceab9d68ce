#include "Platform/Suppliers/MBXCalendar.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(const char* zone, int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(zone));
}

QDateTime utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}

} // namespace

TEST(CalendarTest, FullHoursAndNextHourAcrossDaysZonesAndDaylightSaving) {
    struct Case {
        const char* zone;
        QDateTime moment;
        QDateTime startOfHour;
        QDateTime startOfNextHour;
    };
    const Case cases[] = {
        {"Europe/Berlin", at("Europe/Berlin", 2021, 3, 5, 10, 59, 30), at("Europe/Berlin", 2021, 3, 5, 10, 0),
         at("Europe/Berlin", 2021, 3, 5, 11, 0)},
        {"Europe/Berlin", at("Europe/Berlin", 2021, 3, 5, 23, 15), at("Europe/Berlin", 2021, 3, 5, 23, 0),
         at("Europe/Berlin", 2021, 3, 6, 0, 0)},
        // Spring forward: 02:00 does not exist, 01:30 is followed by 03:00.
        {"Europe/Berlin", at("Europe/Berlin", 2021, 3, 28, 1, 30), at("Europe/Berlin", 2021, 3, 28, 1, 0),
         at("Europe/Berlin", 2021, 3, 28, 3, 0)},
        // Half-hour offset: full hours are local full hours.
        {"Asia/Kolkata", at("Asia/Kolkata", 2021, 3, 5, 10, 45), at("Asia/Kolkata", 2021, 3, 5, 10, 0),
         at("Asia/Kolkata", 2021, 3, 5, 11, 0)},
        // Lord Howe springs forward half an hour at 02:00 (+10:30) to 02:30 (+11): hour 2 begins at 02:30.
        {"Australia/Lord_Howe", utc(2021, 10, 2, 15, 10), utc(2021, 10, 2, 14, 30), utc(2021, 10, 2, 15, 30)},
        {"Australia/Lord_Howe", utc(2021, 10, 2, 15, 40), utc(2021, 10, 2, 15, 30), utc(2021, 10, 2, 16, 0)},
        // It falls back at 02:00 (+11) to 01:30 (+10:30): hour 1 lasts an hour and a half.
        {"Australia/Lord_Howe", utc(2021, 4, 3, 14, 45), utc(2021, 4, 3, 14, 0), utc(2021, 4, 3, 15, 30)},
        {"Australia/Lord_Howe", utc(2021, 4, 3, 15, 15), utc(2021, 4, 3, 14, 0), utc(2021, 4, 3, 15, 30)},
        // Berlin falls back at 03:00 (+2) to 02:00 (+1): the clock shows 02:00 twice, both full hours.
        {"Europe/Berlin", utc(2021, 10, 31, 0, 30), utc(2021, 10, 31, 0, 0), utc(2021, 10, 31, 1, 0)},
        {"Europe/Berlin", utc(2021, 10, 31, 1, 30), utc(2021, 10, 31, 1, 0), utc(2021, 10, 31, 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.toUTC().toString(Qt::ISODate).toStdString());
        const MBXCalendar calendar{QTimeZone(c.zone)};
        EXPECT_EQ(calendar.startOfHour(c.moment), c.startOfHour);
        EXPECT_EQ(calendar.startOfNextHour(c.moment), c.startOfNextHour);
    }
}

TEST(CalendarTest, HourDayAndDayStartFollowTheCalendarsZone) {
    const QDateTime moment = QDateTime(QDate(2021, 3, 5), QTime(23, 30), QTimeZone::utc());
    const MBXCalendar utc{QTimeZone::utc()};
    const MBXCalendar tokyo{QTimeZone("Asia/Tokyo")};
    EXPECT_EQ(utc.hour(moment), 23);
    EXPECT_EQ(tokyo.hour(moment), 8);
    EXPECT_EQ(utc.dayKey(moment), "2021-03-05");
    EXPECT_EQ(tokyo.dayKey(moment), "2021-03-06");
    EXPECT_EQ(tokyo.startOfDay(moment), at("Asia/Tokyo", 2021, 3, 6, 0, 0));
    EXPECT_TRUE(utc.isDateInSameDay(moment, moment.addSecs(qint64{-23} * 3600)));
    EXPECT_FALSE(tokyo.isDateInSameDay(moment, moment.addSecs(qint64{-23} * 3600)));
}

TEST(CalendarTest, DayKeyReadBackAndWrittenAgainIsUnchangedInAnyZone) {
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "America/Sao_Paulo"}) {
        SCOPED_TRACE(zone);
        const MBXCalendar calendar{QTimeZone(zone)};
        for (const QString& key : {QStringLiteral("2021-03-05"), QStringLiteral("2020-12-31"),
                                   QStringLiteral("2024-02-29"), QStringLiteral("0999-01-01")}) {
            const auto date = calendar.dateFromDayKey(key);
            ASSERT_TRUE(date.has_value()) << key.toStdString();
            EXPECT_EQ(calendar.dayKey(*date), key);
        }
    }
}

TEST(CalendarTest, TextsThatAreNoDayKeyGiveNothing) {
    const MBXCalendar calendar{QTimeZone::utc()};
    for (const QString& text : {QString(), QStringLiteral("2021-3-5"), QStringLiteral("2021-02-30"),
                                QStringLiteral("2021-13-01"), QStringLiteral(" 2021-03-05"),
                                QStringLiteral("2021-03-05T00:00"), QStringLiteral("２０２１-03-05")}) {
        EXPECT_FALSE(calendar.dateFromDayKey(text).has_value()) << text.toStdString();
    }
}

TEST(CalendarTest, AutoupdatingCalendarFollowsTheSystemZone) {
    const MBXCalendar calendar = MBXCalendar::autoupdatingCurrentCalendar();
    EXPECT_TRUE(calendar.isAutoupdating());
    EXPECT_EQ(calendar.timeZone(), QTimeZone::systemTimeZone());
    EXPECT_FALSE(MBXCalendar(QTimeZone::utc()).isAutoupdating());
}
