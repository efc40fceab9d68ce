#include "Analytics/Aggregates/AggregatesPresenter.h"
#include "Analytics/AppCounts/AppCountPresenter.h"
#include "Analytics/AppScores/AppScoresPresenter.h"
#include "Analytics/AppScores/ChartAxes.h"
#include "Analytics/DateRange/DayRangeConverter.h"
#include "AnalyticsFakes.h"
#include "Platform/LocaleDates/LocaleDates.h"

#include <gtest/gtest.h>

namespace {

using namespace AnalyticsTesting;

RangedAppScores scoresOf(const DayRange& range, std::vector<std::pair<Day, std::int64_t>> words,
                         const QString& id = "org.example.Notes") {
    AppScores scores{AppID(id), {}};
    for (const auto& [day, n] : words) {
        scores.scores[day] = n;
    }
    return {range, AppIDUnique<AppScores>{scores}};
}

QString shortDate(int y, int m, int d) {
    return LocaleDates::format(QDate(y, m, d), LocaleDates::Form::dayMonthAndYear, QLocale::c());
}

struct AggregateCase {
    const char* name;
    DayRange range;
    std::vector<std::pair<Day, std::int64_t>> words;
    AggregateTexts expected;
};

class AggregatesTest : public ::testing::TestWithParam<AggregateCase> {};

TEST_P(AggregatesTest, SumsUpTheRange) {
    FakeWindow window;
    AggregatesPresenter presenter(berlin(), QLocale::c(), window);
    const AggregateCase& c = GetParam();
    EXPECT_EQ(presenter.texts(scoresOf(c.range, c.words)), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AggregatesTest,
    ::testing::Values(
        AggregateCase{"no words: highest is the last day, lowest the first",
                      days({2021, 3, 1}, {2021, 3, 7}),
                      {},
                      {"7", "0", "0", "0", shortDate(2021, 3, 7), "0", shortDate(2021, 3, 1)}},
        AggregateCase{"two equal days: the later is the best",
                      days({2021, 3, 1}, {2021, 3, 7}),
                      {{Day(2021, 3, 2), 10}, {Day(2021, 3, 5), 10}},
                      {"7", "20", "2", "10", shortDate(2021, 3, 5), "0", shortDate(2021, 3, 1)}},
        AggregateCase{"the average drops its fraction",
                      days({2021, 3, 1}, {2021, 3, 7}),
                      {{Day(2021, 3, 3), 100}},
                      {"7", "100", "14", "100", shortDate(2021, 3, 3), "0", shortDate(2021, 3, 1)}},
        AggregateCase{"one day is both best and worst",
                      DayRange(Day(2021, 3, 7)),
                      {{Day(2021, 3, 7), 5}},
                      {"1", "5", "5", "5", shortDate(2021, 3, 7), "5", shortDate(2021, 3, 7)}},
        AggregateCase{"a range across the autumn clock change has eight days",
                      days({2021, 10, 28}, {2021, 11, 4}),
                      {{Day(2021, 10, 31), 80}},
                      {"8", "80", "10", "80", shortDate(2021, 10, 31), "0", shortDate(2021, 10, 28)}},
        AggregateCase{"days that do not exist: no day to divide by, average 0",
                      days({2021, 2, 29}, {2021, 2, 30}),
                      {},
                      {"0", "0", "0", "0", "", "0", ""}}),
    [](const ::testing::TestParamInfo<AggregateCase>& caseInfo) { return std::to_string(caseInfo.index); });

TEST(ChartAxesTest, RangesTicksAndLabels) {
    using namespace ChartAxes;
    struct Case {
        std::size_t points;
        PlotRange x;
        std::int64_t step;
    };
    for (const Case& c :
         {Case{8, {0, 7}, 1}, Case{9, {0, 8}, 1}, Case{10, {0, 9}, 1}, Case{19, {0, 18}, 1},
          Case{20, {0, 19}, 2}, Case{31, {0, 30}, 3}, Case{1, {-1, 2}, 1}, Case{0, {-1, 2}, 1}}) {
        EXPECT_EQ(xRange(c.points), c.x) << c.points;
        EXPECT_EQ(xLabelStep(c.points), c.step) << c.points;
    }
    EXPECT_EQ(labelledIndices(31), (std::vector<std::size_t>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
    EXPECT_EQ(labelledIndices(1), std::vector<std::size_t>{0});
    EXPECT_EQ(yTop(0), 100);
    EXPECT_EQ(yTop(100), 100);
    EXPECT_EQ(yTop(101), 200);
    EXPECT_EQ(yTop(250), 300);
    // Round steps, at most ten intervals.
    for (const auto& [top, interval] : std::vector<std::pair<std::int64_t, std::int64_t>>{{100, 100},
                                                                                          {300, 100},
                                                                                          {1000, 100},
                                                                                          {1100, 200},
                                                                                          {2500, 500},
                                                                                          {53000, 10000},
                                                                                          {106000, 20000}}) {
        EXPECT_EQ(yTickInterval(top), interval) << top;
    }
    // Labels that stand side by side: the month where it begins, the year where it changes across years.
    const QLocale c(QLocale::C);
    EXPECT_EQ(dayLabels({QDate(2021, 3, 1), QDate(2021, 3, 4), QDate(2021, 3, 31), QDate(2021, 4, 3)}, c),
              (QStringList{"1 Mar", "4", "31", "3 Apr"}));
    EXPECT_EQ(dayLabels({QDate(2021, 12, 30), QDate(2021, 12, 31), QDate(2022, 1, 1), QDate()}, c),
              (QStringList{"30 Dec 2021", "31", "1 Jan 2022", ""}));
    // Each locale writes the day and month its own way: German "10. Dez.", American "Dec 10".
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(dayLabels({QDate(2026, 12, 10), QDate(2026, 12, 11), QDate(2027, 1, 1)}, german),
              (QStringList{"10. Dez. 2026", "11", "1. Jan. 2027"}));
    EXPECT_EQ(dayLabels({QDate(2026, 12, 10)}, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringList{"Dec 10"});
    // The figures' days and the chart's labels are one form.
    EXPECT_EQ(LocaleDates::format(QDate(2026, 12, 10), LocaleDates::Form::dayMonthAndYear, german),
              "10. Dez. 2026");
    EXPECT_EQ(LocaleDates::format(QDate(2026, 12, 10), LocaleDates::Form::dayAndMonth, german), "10. Dez.");
}

// As many labels as fit: every day of a week, every few days of a month, months over years.
TEST(ChartAxesTest, LabelsThinOutToWhatFitsAndFollowMonthsOverLongRanges) {
    using ChartAxes::labelledIndices;
    const auto daysFrom = [](QDate first, int count) {
        std::vector<QDate> days;
        for (int i = 0; i < count; ++i) {
            days.push_back(first.addDays(i));
        }
        return days;
    };
    EXPECT_EQ(labelledIndices(daysFrom(QDate(2026, 12, 1), 7), 8),
              (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(labelledIndices(daysFrom(QDate(2026, 12, 1), 31), 8),
              (std::vector<std::size_t>{0, 7, 14, 21, 28}));
    const auto year = daysFrom(QDate(2025, 12, 18), 365);
    const auto monthly = labelledIndices(year, 12);
    ASSERT_EQ(monthly.size(), 12u);
    for (std::size_t index : monthly) {
        EXPECT_EQ(year[index].day(), 1);
    }
    const auto twoYears = daysFrom(QDate(2024, 12, 18), 731);
    const auto sparse = labelledIndices(twoYears, 8);
    EXPECT_LE(sparse.size(), 8u);
    EXPECT_GE(sparse.size(), 4u);
    for (std::size_t index : sparse) {
        EXPECT_EQ(twoYears[index].day(), 1);
        EXPECT_EQ((twoYears[index].month() - 1) % 3, 0) << "every third month";
    }
}

// Where days can't be told apart in the plot's width, the line is drawn a point a week, then a point a
// month, each holding the words of its days: two years in 560 pixels are 25 months, not 731 daily lines.
TEST(ChartAxesTest, TheLineIsDrawnInWeeksOrMonthsWhereDaysCantBeToldApart) {
    using namespace ChartAxes;
    const auto daysFrom = [](QDate first, int count) {
        std::vector<QDate> days;
        for (int i = 0; i < count; ++i) {
            days.push_back(first.addDays(i));
        }
        return days;
    };
    const auto twoYears = daysFrom(QDate(2024, 12, 18), 731);
    const std::vector<std::int64_t> aWordADay(twoYears.size(), 1);
    EXPECT_EQ(periodFor(daysFrom(QDate(2026, 12, 1), 31), 560), Period::day);
    EXPECT_EQ(periodFor(daysFrom(QDate(2026, 1, 1), 365), 560), Period::week);
    EXPECT_EQ(periodFor(twoYears, 560), Period::month);
    EXPECT_EQ(periodFor(twoYears, 6000), Period::day);

    const auto months = buckets(twoYears, aWordADay, Period::month);
    ASSERT_EQ(months.size(), 25u);
    EXPECT_EQ(months.front(), (Bucket{0, 13, 14})) << "18 to 31 December";
    EXPECT_EQ(months.at(1), (Bucket{14, 44, 31})) << "January";
    std::int64_t total = 0;
    for (const Bucket& month : months) {
        total += month.words;
    }
    EXPECT_EQ(total, 731);
    const auto weeks = buckets(twoYears, aWordADay, Period::week);
    ASSERT_EQ(weeks.size(), 105u);
    EXPECT_EQ(weeks.at(1), (Bucket{7, 13, 7}));
    EXPECT_EQ(weeks.back(), (Bucket{728, 730, 3})) << "a shorter last week";
    EXPECT_EQ(buckets(twoYears, aWordADay, Period::day).size(), 731u);
}

TEST(AppScoresPresenterTest, EveryDayOfTheAutumnChangeWeekKeepsItsOwnPointAndLabel) {
    FakeWindow window;
    AppScoresPresenter presenter(berlin(), window);
    presenter.receive(scoresOf(days({2021, 10, 28}, {2021, 11, 4}), {{Day(2021, 10, 31), 250}}));
    ASSERT_TRUE(window.chart.has_value());
    const auto& data = window.chart->data;
    ASSERT_EQ(data.size(), 8u);
    std::vector<QString> labels;
    for (std::size_t index : ChartAxes::labelledIndices(data.size())) {
        labels.push_back(data[index].day.description());
    }
    EXPECT_EQ(labels, (std::vector<QString>{"2021-10-28", "2021-10-29", "2021-10-30", "2021-10-31",
                                            "2021-11-01", "2021-11-02", "2021-11-03", "2021-11-04"}));
    EXPECT_EQ(data[3].value, 250);
    // The 31st lasts 25 hours: seconds are uneven, which is why points are placed by day index.
    EXPECT_EQ(data[4].timeIntervalSinceStartDate - data[3].timeIntervalSinceStartDate, 25 * 3600.0);
    EXPECT_EQ(ChartAxes::yTop(250), 300);
}

TEST(AppCountSorterTest, SortsNamesAsPeopleReadThemUnderEveryLocale) {
    const auto count = [](const char* id, const char* name) {
        return AppCount{App{AppID(id), name, {}}, 1};
    };
    // The C locale (LANG=C, C.UTF-8) compares bytes and knows no numbers.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English), QLocale(QLocale::German)}) {
        const auto sorted =
            AppCountSorter(locale).sort({count("c", "App 10"), count("a", "app"), count("b", "App 2")});
        std::vector<QString> names;
        for (const AppCount& c : sorted) {
            names.push_back(c.app.name);
        }
        EXPECT_EQ(names, (std::vector<QString>{"app", "App 2", "App 10"})) << locale.name().toStdString();
    }
}

TEST(AppCountPresenterTest, SortsNamesAsPeopleReadThemAndTicksAllButIgnored) {
    FakeWindow window;
    AppCountPresenter presenter(window, AppCountSorter(QLocale(QLocale::English)));
    const auto count = [](const char* id, const char* name, std::int64_t n) {
        return AppCount{App{AppID(id), name, {}}, n};
    };
    presenter.receive(
        {AppIDUnique<AppCount>{count("c", "App 10", 3), count("a", "app", 1), count("b", "App 2", 2)},
         AppIDSet{AppID("b")}});
    ASSERT_EQ(window.rows.size(), 3u);
    EXPECT_EQ(window.rows[0].name, "app");
    EXPECT_EQ(window.rows[1].name, "App 2");
    EXPECT_EQ(window.rows[2].name, "App 10");
    EXPECT_TRUE(window.rows[0].isEnabled);
    EXPECT_FALSE(window.rows[1].isEnabled);
    EXPECT_EQ(window.rows[2].count, 3);

    presenter.receive({});
    EXPECT_TRUE(window.rows.empty());
}

TEST(DayRangeConverterTest, ConvertsBothWaysWithoutLossAcrossAYearEnd) {
    const MBXCalendar calendar = berlin();
    const auto dates = dateRange(days({2020, 12, 30}, {2021, 1, 2}), calendar);
    ASSERT_TRUE(dates.has_value());
    EXPECT_EQ(dates->first, QDateTime(QDate(2020, 12, 30), QTime(0, 0), calendar.timeZone()));
    EXPECT_EQ(dates->second, QDateTime(QDate(2021, 1, 2), QTime(23, 59, 59), calendar.timeZone()));
    EXPECT_EQ(dayRange(dates->first, dates->second, calendar), days({2020, 12, 30}, {2021, 1, 2}));
    const auto single = dateRange(DayRange(Day(2021, 10, 31)), calendar);
    EXPECT_EQ(single->first.secsTo(single->second), 25 * 3600 - 1);
}

} // namespace
