#include "Penmark/Shell/Statistics/ShowStatistics.h"

#include "Analytics/Window/AggregatesViewController.h"
#include "Analytics/Window/AnalyticsWindowController.h"
#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Penmark/Shell/TodaysTyping.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Analytics;

class NoFileViewer : public FileViewer {
public:
    bool revealFile(const QString&, NotShown) override { return true; }
};

QVariantMap element(const QString& identifier, quint64 words) {
    QVariantList counts;
    for (int slot = 0; slot < 24; ++slot) {
        counts.append(slot == 9 ? words : quint64{0});
    }
    return {{"id", identifier}, {"counts", counts}};
}

PMKApplicationRef app(const QString& identifier, const QString& name) {
    return PMKApplication::application(
        name, PMKApplicationId(identifier),
        PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), identifier));
}

class ShowStatisticsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!qApp) {
            new QApplication(argc, argv);
        }
    }

    void SetUp() override {
        ASSERT_TRUE(repositories->applicationRepository()->saveApplications(
            {app("org.example.Notes", "Notes"), app("org.example.Editor", "Editor")}));
    }

    void store(const QDate& day, QVariantList elements) {
        ASSERT_TRUE(repositories->dataStoreWithFileName(PMKRecordFileName::appRecords)
                        ->store({{day.toString(Qt::ISODate), elements}}));
    }

    // One word in Notes on each day from the first to the last.
    void storeAWordADay(const QDate& first, const QDate& last) {
        QVariantMap days;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            days.insert(day.toString(Qt::ISODate), QVariantList{element("org.example.Notes", 1)});
        }
        ASSERT_TRUE(repositories->dataStoreWithFileName(PMKRecordFileName::appRecords)->storeEntries(days));
    }

    AppIDUnique<AppCount> counts(const DayRange& range) {
        std::optional<AppIDUnique<AppCount>> result;
        statistics.fetchAppCounts(range, [&](const RepositoryResult<AppIDUnique<AppCount>>& r) {
            result = std::get<AppIDUnique<AppCount>>(r);
        });
        return result.value();
    }
    AppIDUnique<AppScores> scores(const DayRange& range) {
        std::optional<AppIDUnique<AppScores>> result;
        statistics.fetchAppScores(range, {}, [&](const RepositoryResult<AppIDUnique<AppScores>>& r) {
            result = std::get<AppIDUnique<AppScores>>(r);
        });
        return result.value();
    }

    QTemporaryDir dir;
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"));
    NoFileViewer viewer;
    QDateTime now = QDateTime(QDate(2021, 3, 7), QTime(18, 30));
    ShowStatistics statistics{MBXCalendar(), std::make_unique<PMKStatisticsDataSource>(repositories), viewer,
                              [this] {
                                  return now;
                              }};
};

TEST_F(ShowStatisticsTest, SumsTheDaysOfEachApplicationAndKeepsOneScorePerDayWithWords) {
    store(QDate(2021, 3, 2), {element("org.example.Notes", 30), element("org.example.Editor", 4)});
    store(QDate(2021, 3, 5), {element("org.example.Notes", 12)});
    store(QDate(2021, 3, 9), {element("org.example.Notes", 1000)}); // after the range
    const DayRange range(Day(2021, 2, 28), Day(2021, 3, 7));

    const auto c = counts(range);
    ASSERT_EQ(c.count(), 2u);
    EXPECT_EQ(c[AppID("org.example.Notes")]->count, 42);
    EXPECT_EQ(c[AppID("org.example.Notes")]->app.name, "Notes");
    EXPECT_EQ(c[AppID("org.example.Editor")]->count, 4);

    const auto s = scores(range);
    const AppScores* notes = s[AppID("org.example.Notes")];
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->scores.size(), 2u);
    EXPECT_EQ(notes->sum(Day(2021, 3, 5)), 12);
    EXPECT_EQ(notes->sum(Day(2021, 3, 3)), 0);
}

TEST_F(ShowStatisticsTest, WithoutRecordsBothAnswersAreEmpty) {
    const DayRange range(Day(2021, 2, 28), Day(2021, 3, 7));
    EXPECT_TRUE(counts(range).isEmpty());
    EXPECT_TRUE(scores(range).isEmpty());
}

TEST_F(ShowStatisticsTest, TheLastWeekIsEightCalendarDaysEndingToday) {
    EXPECT_EQ(statistics.lastWeekDayRange(), DayRange(Day(2021, 2, 28), Day(2021, 3, 7)));
    now = QDateTime(QDate(2020, 3, 7), QTime(0, 5));
    EXPECT_EQ(statistics.lastWeekDayRange(), DayRange(Day(2020, 2, 29), Day(2020, 3, 7)));
}

TEST_F(ShowStatisticsTest, EveryShowingReadsTheRecordsAgain) {
    store(QDate(2021, 3, 2), {element("org.example.Notes", 30)});
    statistics.showStatistics();
    auto& window = statistics.module().window();
    const auto total = [&] {
        return window.findChild<QLabel*>("totalWordsLabel")->text();
    };
    EXPECT_EQ(total(), "30");

    store(QDate(2021, 3, 7), {element("org.example.Notes", 5)});
    window.close();
    statistics.showStatistics();
    EXPECT_EQ(total(), "35");
    store(QDate(2021, 3, 6), {element("org.example.Editor", 1)});
    statistics.showStatistics();
    EXPECT_EQ(total(), "36");
}

TEST_F(ShowStatisticsTest, OnlyDaysThatHavePassedSinceTheFirstStoredDayCount) {
    store(QDate(2021, 3, 2), {element("org.example.Notes", 30)});
    store(QDate(2021, 3, 5), {element("org.example.Notes", 12)});
    // Today is 7 March.
    const struct {
        DayRange asked;
        std::optional<DayRange> counted;
    } cases[] = {
        {DayRange(Day(2021, 3, 1), Day(2021, 3, 31)), DayRange(Day(2021, 3, 2), Day(2021, 3, 7))},
        {DayRange(Day(2021, 3, 3), Day(2021, 3, 6)), DayRange(Day(2021, 3, 3), Day(2021, 3, 6))},
        {DayRange(Day(2021, 3, 7)), DayRange(Day(2021, 3, 7))},
        {DayRange(Day(2021, 3, 8), Day(2021, 3, 31)), std::nullopt},
        {DayRange(Day(2021, 2, 1), Day(2021, 2, 28)), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statistics.countedDays(c.asked), c.counted) << c.asked.description().toStdString();
    }

    // The window opens on a week ago through today: the figures count 2 to 7 March only.
    statistics.showStatistics();
    auto& window = statistics.module().window();
    const auto label = [&](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(label("periodLabel"), "6");
    EXPECT_EQ(label("totalWordsLabel"), "42");
    EXPECT_EQ(label("averageDailyWordsLabel"), "7");
    EXPECT_EQ(label("lowestPerformanceValueLabel"), "0");
    EXPECT_FALSE(label("lowestPerformanceDateLabel").isEmpty());
    window.close();
}

TEST_F(ShowStatisticsTest, WithNothingStoredNoDayCountsAndNoDayIsTheBestOrTheWorst) {
    EXPECT_EQ(statistics.countedDays(DayRange(Day(2021, 3, 1), Day(2021, 3, 7))), std::nullopt);
    statistics.showStatistics();
    auto& window = statistics.module().window();
    const auto label = [&](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(label("periodLabel"), "0");
    EXPECT_EQ(label("totalWordsLabel"), "0");
    EXPECT_EQ(label("highestPerformanceDateLabel"), "");
    EXPECT_EQ(label("lowestPerformanceDateLabel"), "");
    window.close();
}

// Years of records, one word a day, and a user who types one first day after another into the window's
// date edit faster than the long ranges are read (no reading ends before the last change): whatever order
// the readings end in, the window ends on the last range's figures, and shows no other range's meanwhile.
TEST_F(ShowStatisticsTest, RangesChangedQuicklyEndOnTheLastRangesFiguresAndNeverShowAnOlderOnes) {
    ASSERT_NO_FATAL_FAILURE(storeAWordADay(QDate(2018, 3, 8), QDate(2021, 3, 7)));
    // Today is 7 March 2021: a range from a first day through today holds one word for each of its days.
    const auto wordsSince = [](QDate first) {
        return QString::number(first.daysTo(QDate(2021, 3, 7)) + 1);
    };
    const struct {
        const char* what;
        std::vector<QDate> firstDays;
    } cases[] = {
        {"the last range read on the worker too, in the reading of the first",
         {QDate(2019, 1, 1), QDate(2018, 4, 2), QDate(2020, 11, 1)}},
        {"the last range short, answered at once", {QDate(2018, 6, 1), QDate(2019, 1, 1), QDate(2021, 3, 1)}},
        {"a long range after a short one", {QDate(2021, 3, 1), QDate(2018, 4, 2), QDate(2019, 7, 1)}},
    };
    for (const auto& c : cases) {
        statistics.showStatistics();
        auto& window = statistics.module().window();
        auto* startEdit = window.findChild<QDateEdit*>(QStringLiteral("startDateEdit"));
        ASSERT_NE(startEdit, nullptr);
        const auto label = [&](const char* name) {
            return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        bool readElsewhere = false;
        for (const QDate& first : c.firstDays) {
            startEdit->setDate(first);
            readElsewhere = readElsewhere || statistics.isReading();
        }
        EXPECT_TRUE(readElsewhere) << c.what;
        const QString last = wordsSince(c.firstDays.back());
        const QString shownAtTheLastChange = label("totalWordsLabel");
        while (statistics.isReading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            const QString shown = label("totalWordsLabel");
            EXPECT_TRUE(shown == shownAtTheLastChange || shown == last)
                << c.what << ": " << shown.toStdString();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(label("totalWordsLabel"), last) << c.what;
        EXPECT_EQ(label("periodLabel"), last) << c.what;
        window.close();
    }
}

// Closed with Escape and opened again from the menu, the window is the same one, native window and all,
// and shows the words typed and saved while it was closed (the minute's save of today).
TEST_F(ShowStatisticsTest, AWindowClosedAndOpenedAgainIsTheSameWindowShowingTheWordsTypedMeanwhile) {
    ShellTestSupport::TodaysTyping typing(repositories);
    now = QDateTime::currentDateTime();
    typing.type(3);
    typing.recording.recorder().save();
    statistics.showStatistics();
    auto& window = statistics.module().window();
    const auto total = [&] {
        return window.findChild<QLabel*>("totalWordsLabel")->text();
    };
    const WId nativeWindow = window.winId();
    EXPECT_EQ(total(), "3");
    for (int opening = 2; opening <= 4; ++opening) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window,
                        Qt::Key_Escape);
        ASSERT_FALSE(window.isVisible());
        typing.type(opening);
        typing.recording.recorder().save();
        statistics.showStatistics();
        EXPECT_EQ(&statistics.module().window(), &window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.winId(), nativeWindow);
        // 3, then 2, 3 and 4 more words.
        EXPECT_EQ(total(), QString::number(3 + (opening * (opening + 1)) / 2 - 1));
    }
    window.close();
}

// Opened a few seconds after typing, before the minute's save, the window counts today's words as the
// history and the tray do: on the very first day, when nothing is saved at all, and over saved days.
TEST_F(ShowStatisticsTest, TodaysWordsNotSavedYetAreCountedAsTheHistoryCountsThem) {
    ShellTestSupport::TodaysTyping typing(repositories);
    now = QDateTime::currentDateTime();
    ShowStatistics withToday{
        MBXCalendar(),
        std::make_unique<PMKStatisticsDataSource>(
            repositories, [&typing] { return typing.recording.dailyAppRecording()->todayEntry(); }),
        viewer, [this] {
            return now;
        }};
    typing.type(3);
    withToday.showStatistics();
    auto& window = withToday.module().window();
    const auto label = [&](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(label("totalWordsLabel"), "3");
    EXPECT_EQ(label("periodLabel"), "1");
    EXPECT_EQ(withToday.countedDays(DayRange(Day(now.date()))), DayRange(Day(now.date())));

    // Saved once, then more typed: the saved day and today's newer count, never both added up.
    typing.recording.recorder().save();
    typing.type(4);
    window.close();
    withToday.showStatistics();
    EXPECT_EQ(label("totalWordsLabel"), "7");
    window.close();
}

// A long range is read on the worker: until its figures are in, those shown (the earlier range's) are
// marked as being read, never shown as the new range's; a short range picked meanwhile is answered at once.
TEST_F(ShowStatisticsTest, FiguresOfAnEarlierRangeAreMarkedAsBeingReadUntilTheNewOnesAreIn) {
    ASSERT_NO_FATAL_FAILURE(storeAWordADay(QDate(2016, 3, 8), QDate(2021, 3, 7)));
    statistics.showStatistics();
    auto& window = statistics.module().window();
    auto* startEdit = window.findChild<QDateEdit*>(QStringLiteral("startDateEdit"));
    auto* reading = window.findChild<QLabel*>(QStringLiteral("readingLabel"));
    auto* figures = window.aggregatesViewController();
    ASSERT_TRUE(startEdit && reading && figures);
    const auto total = [&] {
        return window.findChild<QLabel*>("totalWordsLabel")->text();
    };
    EXPECT_EQ(total(), "8");
    EXPECT_FALSE(window.figuresBeingRead());
    EXPECT_FALSE(reading->isVisibleTo(&window));

    for (const QDate& first : {QDate(2016, 4, 1), QDate(2017, 4, 1)}) {
        startEdit->setDate(first);
        ASSERT_TRUE(statistics.isReading());
        EXPECT_TRUE(window.figuresBeingRead()) << total().toStdString();
        EXPECT_TRUE(reading->isVisibleTo(&window));
        EXPECT_FALSE(figures->isEnabled());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statistics.isReading(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.figuresBeingRead());
    EXPECT_FALSE(reading->isVisibleTo(&window));
    EXPECT_TRUE(figures->isEnabled());
    EXPECT_EQ(total(), QLocale().toString(QDate(2017, 4, 1).daysTo(QDate(2021, 3, 7)) + 1));

    // A long range, then a short one answered at once: the short one's figures are the ones shown.
    window.close();
    statistics.showStatistics();
    startEdit->setDate(QDate(2016, 5, 1));
    ASSERT_TRUE(window.figuresBeingRead());
    startEdit->setDate(QDate(2021, 3, 1));
    EXPECT_FALSE(window.figuresBeingRead());
    EXPECT_EQ(total(), "7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statistics.isReading(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(total(), "7");
    EXPECT_FALSE(window.figuresBeingRead());
    window.close();
}

} // namespace
