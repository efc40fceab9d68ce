#include "Analytics/Values/App.h"
#include "Analytics/Values/AppIDUnique.h"
#include "Analytics/Values/AppScores.h"
#include "Analytics/Values/DayDateRange.h"
#include "AnalyticsFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace AnalyticsTesting;

TEST(DayTest, DescribesItselfAndOrdersByYearMonthDay) {
    EXPECT_EQ(Day(2021, 3, 7).description(), "2021-03-07");
    EXPECT_EQ(Day(5, 1, 2).description(), "0005-01-02");
    EXPECT_LT(Day(2020, 12, 31), Day(2021, 1, 1));
    EXPECT_FALSE(Day(2021, 1, 1) < Day(2021, 1, 1));
    EXPECT_FALSE(Day(2021, 1, 1) > Day(2021, 1, 1));
    EXPECT_EQ(DayRange(Day(2021, 3, 1), Day(2021, 3, 7)).description(), "(2021-03-01...2021-03-07)");
    EXPECT_FALSE(DayRange::make(Day(2021, 3, 2), Day(2021, 3, 1)).has_value());
    EXPECT_FALSE(Day(2021, 2, 30).date().has_value());
}

std::vector<QString> walked(const DayRange& range, const MBXCalendar& calendar) {
    std::vector<QString> result;
    for (const DayDate& pair : DayDateRange::make(range, calendar)->days()) {
        EXPECT_EQ(pair.date, calendar.startOfDay(*pair.day.date()));
        result.push_back(pair.day.description());
    }
    return result;
}

TEST(DayDateRangeTest, WalksEveryDayOnceAcrossMonthEndsAndClockChanges) {
    const MBXCalendar calendar = berlin();
    EXPECT_EQ(walked(DayRange(Day(2021, 3, 7)), calendar), std::vector<QString>{"2021-03-07"});
    EXPECT_EQ(walked(days({2021, 1, 30}, {2021, 2, 1}), calendar),
              (std::vector<QString>{"2021-01-30", "2021-01-31", "2021-02-01"}));
    const auto autumn = walked(days({2021, 10, 28}, {2021, 11, 4}), calendar);
    EXPECT_EQ(autumn, (std::vector<QString>{"2021-10-28", "2021-10-29", "2021-10-30", "2021-10-31",
                                            "2021-11-01", "2021-11-02", "2021-11-03", "2021-11-04"}));
    const auto spring = walked(days({2021, 3, 27}, {2021, 3, 29}), calendar);
    EXPECT_EQ(spring.size(), 3u);
    // A day that does not exist makes no range.
    EXPECT_FALSE(DayDateRange::make(days({2021, 2, 28}, {2021, 2, 30}), calendar).has_value());
}

TEST(DayDateRangeTest, AnExhaustedIteratorStaysExhausted) {
    auto iterator = DayDateRange::make(DayRange(Day(2021, 3, 7)), berlin())->makeIterator();
    EXPECT_TRUE(iterator.next().has_value());
    EXPECT_FALSE(iterator.next().has_value());
    EXPECT_FALSE(iterator.next().has_value());
}

TEST(AppIDUniqueTest, KeepsTheFirstElementOfAnApplicationAndComparesAppsWithoutIcons) {
    const App a1{AppID("a"), "First", {}};
    const App b{AppID("b"), "B", {}};
    const App a2{AppID("a"), "Second", {}};
    const AppIDUnique<App> unique{a1, b, a2};
    EXPECT_EQ(unique.count(), 2u);
    EXPECT_EQ(unique[AppID("a")]->name, "First");
    EXPECT_EQ(unique[AppID("c")], nullptr);

    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    EXPECT_EQ((App{AppID("a"), "A", Icon{IconImage(picture)}}), (App{AppID("a"), "A", {}}));
    EXPECT_EQ(a1.debugDescription(), "App(name='First', id='a')");

    // Made from a list given away, the first of an application stays too; an empty set equals a made one.
    const AppIDUnique<App> moved(std::vector<App>{a2, b, a1});
    EXPECT_EQ(moved[AppID("a")]->name, "Second");
    EXPECT_EQ(AppIDUnique<App>(), AppIDUnique<App>(std::vector<App>{}));
    EXPECT_NE(moved, unique);
}

// A window's state is copied at every change: copies of ten years of scores share them and stay equal.
TEST(AppIDUniqueTest, CopiesShareTheirElements) {
    AppScores scores{AppID("a"), {}};
    for (int d = 1; d <= 28; ++d) {
        scores.scores[Day(2021, 2, d)] = d;
    }
    const AppIDUnique<AppScores> original{scores};
    const AppIDUnique<AppScores> copy = original; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(&copy.elements(), &original.elements());
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy, AppIDUnique<AppScores>{scores});
    EXPECT_EQ(copy[AppID("a")]->sum(Day(2021, 2, 3)), 3);
}

} // namespace
