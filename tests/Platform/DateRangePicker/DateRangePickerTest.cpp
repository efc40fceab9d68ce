#include "Platform/DateRangePicker/DateRangePicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDate today(2021, 3, 17);

class DateRangePickerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!qApp) {
            new QApplication(argc, argv);
        }
    }

    DateRangePicker picker{[] {
        return today;
    }};
    QComboBox* presets = picker.findChild<QComboBox*>("presetBox");
    QDateEdit* start = picker.findChild<QDateEdit*>("startDateEdit");
    QDateEdit* end = picker.findChild<QDateEdit*>("endDateEdit");
    QSignalSpy changes{&picker, &DateRangePicker::rangeChanged};
};

TEST_F(DateRangePickerTest, PresetsCoverWholeDaysCountedFromToday) {
    using P = DateRangePicker::Preset;
    const auto range = [](P p) {
        return DateRangePicker::presetRange(p, today);
    };
    EXPECT_EQ(range(P::today), std::pair(today, today));
    EXPECT_EQ(range(P::last7Days), std::pair(QDate(2021, 3, 11), today));
    EXPECT_EQ(range(P::sinceAWeekAgo), std::pair(QDate(2021, 3, 10), today));
    EXPECT_EQ(range(P::last30Days), std::pair(QDate(2021, 2, 16), today));
    EXPECT_EQ(range(P::thisMonth), std::pair(QDate(2021, 3, 1), today));
    EXPECT_EQ(range(P::lastMonth), std::pair(QDate(2021, 2, 1), QDate(2021, 2, 28)));
    EXPECT_FALSE(range(P::custom).has_value());
    EXPECT_EQ(DateRangePicker::presetRange(P::lastMonth, QDate(2021, 1, 5)),
              std::pair(QDate(2020, 12, 1), QDate(2020, 12, 31)));
}

TEST_F(DateRangePickerTest, ChoosingAPresetReportsItsRange) {
    ASSERT_TRUE(presets && start && end);
    presets->setCurrentIndex(1);
    emit presets->activated(1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toDate(), QDate(2021, 3, 11));
    EXPECT_EQ(changes[0][1].toDate(), today);
}

TEST_F(DateRangePickerTest, SettingTheRangeFromCodeReportsNothingAndFollowsThePresets) {
    picker.setRange(QDate(2021, 3, 1), QDate(2021, 3, 8));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(picker.preset(), DateRangePicker::Preset::custom);
    picker.setRange(QDate(2021, 2, 1), QDate(2021, 2, 28));
    EXPECT_EQ(picker.preset(), DateRangePicker::Preset::lastMonth);
    // The range the statistics open with has a name of its own.
    picker.setRange(QDate(2021, 3, 10), today);
    EXPECT_EQ(picker.preset(), DateRangePicker::Preset::sinceAWeekAgo);
    EXPECT_EQ(presets->currentText(), "Last 8 days, since this day last week");
    picker.setRange(QDate(2021, 3, 9), QDate(2021, 3, 1)); // an end before the start is the start
    EXPECT_EQ(picker.endDate(), QDate(2021, 3, 9));
    EXPECT_EQ(changes.count(), 0);
}

// The presets of a number of days say how many days they take, so that the week-long ones are told apart.
TEST_F(DateRangePickerTest, PresetsOfSomeDaysSayHowManyDays) {
    const std::pair<DateRangePicker::Preset, int> cases[] = {{DateRangePicker::Preset::last7Days, 1},
                                                             {DateRangePicker::Preset::sinceAWeekAgo, 2},
                                                             {DateRangePicker::Preset::last30Days, 3}};
    for (const auto& [preset, row] : cases) {
        const auto range = DateRangePicker::presetRange(preset, today);
        ASSERT_TRUE(range);
        const auto days = range->first.daysTo(range->second) + 1;
        EXPECT_TRUE(presets->itemText(row).contains(QStringLiteral("%1 days").arg(days)))
            << presets->itemText(row).toStdString();
    }
}

TEST_F(DateRangePickerTest, TheEndNeverFallsBeforeTheStart) {
    picker.setRange(QDate(2021, 3, 1), QDate(2021, 3, 8));
    start->setDate(QDate(2021, 3, 10));
    EXPECT_EQ(picker.endDate(), QDate(2021, 3, 10));
    end->setDate(QDate(2021, 2, 20));
    EXPECT_EQ(picker.startDate(), QDate(2021, 2, 20));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][0].toDate(), QDate(2021, 2, 20));
    EXPECT_EQ(changes[1][1].toDate(), QDate(2021, 2, 20));
}

TEST_F(DateRangePickerTest, DaysEndAYearAfterToday) {
    EXPECT_EQ(end->maximumDate(), QDate(2022, 3, 17));
    end->setDate(QDate(9999, 1, 1));
    EXPECT_EQ(picker.endDate(), QDate(2022, 3, 17));
}

// A day typed into a field in the locale's own short format, as a person types it (separators and all,
// then Return), gives that day; a day before the first one there is anything for becomes that day; a day
// that does not exist is never taken for another century.
TEST_F(DateRangePickerTest, ADayTypedInTheLocalesFormatIsThatDay) {
    const struct {
        const char* locale;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"en_US", "12/19/2025", QDate(2025, 12, 19)},
        {"en_US", "3/5/2021", QDate(2021, 3, 5)},
        {"en_US", "03/05/2021", QDate(2021, 3, 5)},
        {"de_DE", "19.12.2024", QDate(2024, 12, 19)},
        {"de_DE", "5.3.2021", QDate(2021, 3, 5)},
        {"en_US", "12/19/1920", QDate(2019, 6, 1)}, // before the first day: the first day
        {"de_DE", "19.12.1920", QDate(2019, 6, 1)},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        DateRangePicker typedInto([] { return QDate(2026, 12, 18); });
        typedInto.setEarliestDate(QDate(2019, 6, 1));
        typedInto.setRange(QDate(2026, 12, 11), QDate(2026, 12, 18));
        QSignalSpy reported(&typedInto, &DateRangePicker::rangeChanged);
        auto* field = typedInto.findChild<QDateEdit*>("startDateEdit");
        ASSERT_NE(field, nullptr);
        typedInto.show();
        field->setFocus(Qt::TabFocusReason);
        field->setSelectedSection(field->sectionAt(0));
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(typedInto.startDate(), c.expected) << field->text().toStdString();
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_EQ(reported.last().at(0).toDate(), c.expected);
        EXPECT_GE(typedInto.startDate().year(), 2019);
    }
    QLocale::setDefault(before);
}

} // namespace
