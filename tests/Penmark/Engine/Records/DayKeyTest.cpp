#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/ZoneScope.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

struct ZoneCase {
    const char* zone;
    const char* key;
    QTime expectedStart; // local start of that day
};

class DayKeyZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(DayKeyZoneTest, KeyReadBackIsTheStartOfThatLocalDayAndFormatsToTheSameKey) {
    const ZoneCase c = GetParam();
    ZoneScope zone(c.zone);
    const QDateTime start = dateWithIrrelevantTimeFromIsoString(c.key);
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(start.toLocalTime().time(), c.expectedStart);
    EXPECT_EQ(descriptionAsIsoDateOnly(start), c.key);
    // The moment just before the start belongs to the day before.
    EXPECT_NE(descriptionAsIsoDateOnly(start.addSecs(-1)), c.key);
    // Late in the day is still the same day.
    EXPECT_EQ(descriptionAsIsoDateOnly(start.toLocalTime().date().endOfDay()), c.key);
}

INSTANTIATE_TEST_SUITE_P(Zones, DayKeyZoneTest,
                         ::testing::Values(ZoneCase{"UTC", "2021-03-05", QTime(0, 0)},
                                           ZoneCase{"UTC", "2020-02-29", QTime(0, 0)},
                                           ZoneCase{"Asia/Kolkata", "2021-03-05", QTime(0, 0)},
                                           ZoneCase{"America/Santiago", "2022-09-11", QTime(1, 0)},
                                           ZoneCase{"America/Santiago", "2022-04-03", QTime(0, 0)},
                                           ZoneCase{"America/Havana", "2022-03-13", QTime(1, 0)},
                                           ZoneCase{"America/Havana", "2022-11-06", QTime(0, 0)},
                                           ZoneCase{"Asia/Beirut", "2022-03-27", QTime(1, 0)},
                                           ZoneCase{"Pacific/Kiritimati", "2021-06-01", QTime(0, 0)},
                                           ZoneCase{"Pacific/Kiritimati", "1995-01-01", QTime(0, 0)}),
                         [](const ::testing::TestParamInfo<ZoneCase>& param) {
                             return QString::fromLatin1(param.param.zone).replace('/', '_').toStdString() +
                                    "_" + QString::fromLatin1(param.param.key).remove('-').toStdString();
                         });

TEST(DayKeyTest, MomentsTakeTheDateOfTheCurrentZone) {
    const QDateTime moment(QDate(2021, 3, 4), QTime(19, 0), QTimeZone::utc());
    {
        ZoneScope zone("Asia/Kolkata");
        EXPECT_EQ(descriptionAsIsoDateOnly(moment), "2021-03-05");
    }
    {
        ZoneScope zone("America/Havana");
        EXPECT_EQ(descriptionAsIsoDateOnly(moment), "2021-03-04");
    }
    EXPECT_EQ(PMKIsoFormatter::format(), "yyyy-MM-dd");
    EXPECT_EQ(&PMKIsoFormatter::shared(), &PMKIsoFormatter::shared());
    EXPECT_EQ(descriptionAsIsoDateOnly(QDateTime()), QString());
}

TEST(DayKeyTest, ADaySkippedByTheZoneStillReadsAsAValidDate) {
    ZoneScope zone("Pacific/Kiritimati");
    EXPECT_TRUE(dateWithIrrelevantTimeFromIsoString("1994-12-31").isValid());
}

TEST(DayKeyTest, StringsThatAreNotDayKeysGiveNoDate) {
    for (const char* bad :
         {"", "2021-3-5", "2021-02-30", "2021-13-01", "21-03-05", "2021/03/05", "2021-03-05T00:00",
          " 2021-03-05", "２０２１-03-05", "abcd-ef-gh", "0000-01-01"}) {
        EXPECT_FALSE(dateWithIrrelevantTimeFromIsoString(QString::fromUtf8(bad)).isValid()) << bad;
    }
}

} // namespace
