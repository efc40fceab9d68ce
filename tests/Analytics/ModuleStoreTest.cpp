#include "Analytics/Aggregates/AggregatesWireframe.h"
#include "Analytics/AppCounts/AppCountWireframe.h"
#include "Analytics/AppScores/AppScoresWireframe.h"
#include "Analytics/DateRange/DayRangeWireframe.h"
#include "Analytics/Export/ExportingWireframe.h"
#include "AnalyticsFakes.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

namespace {

using namespace AnalyticsTesting;

const DayRange march{Day(2021, 3, 1), Day(2021, 3, 8)};
const DayRange april{Day(2021, 4, 1), Day(2021, 4, 8)};

// The units of one window over counting fake repositories and a fake window, connected in the window's
// order.
struct Module {
    explicit Module(const DayRange& first) : store(makeModuleStore(first)) {
        dayRange.connect(store, window);
        appCounts.connect(store, window);
        appScores.connect(store);
        aggregates.connect(*store);
        exporting.connect(*store, window);
    }

    FakeRecords records;
    FakeWindow window;
    FakeFileViewer viewer;
    std::vector<QString> errors;
    std::shared_ptr<ModuleStore> store;
    DayRangeWireframe dayRange{berlin(), window};
    AppCountWireframe appCounts{records,
                                [this](const RepositoryError& e) { errors.push_back(e.description); },
                                AppCountPresenter(window, AppCountSorter(QLocale::c()))};
    AppScoresWireframe appScores{records,
                                 [this](const RepositoryError& e) { errors.push_back(e.description); },
                                 AppScoresPresenter(berlin(), window)};
    AggregatesWireframe aggregates{AggregatesPresenter(berlin(), QLocale::c(), window)};
    ExportingWireframe exporting{Exporter(CSVConverter(berlin())), viewer};
};

TEST(ModuleStoreTest, FirstShowingFetchesEachKindOnceAndFillsEveryUnitWithoutARangeEvent) {
    Module m(march);
    EXPECT_EQ(m.records.countFetches, 1);
    EXPECT_EQ(m.records.scoreFetches, 1);
    EXPECT_TRUE(isPending(m.store->state().request)); // no range event was dispatched
    ASSERT_TRUE(m.window.chart.has_value());
    EXPECT_EQ(m.window.chart->data.size(), 8u);
    ASSERT_TRUE(m.window.aggregates.has_value());
    EXPECT_EQ(m.window.aggregates->period, "8");
    EXPECT_TRUE(m.window.exportAvailable);
    ASSERT_EQ(m.window.shownRanges.size(), 1u);
    EXPECT_EQ(m.window.shownRanges[0].second, berlin().startOfDay(QDate(2021, 3, 9)).addSecs(-1));
}

TEST(ModuleStoreTest, ChangingTheRangeFromACompletedOneEndsCompletedWithOneFetchOfEachKind) {
    Module m(march);
    m.store->dispatch(Events::ChangingDayRange{april}); // completes march's pending request
    m.records.countFetches = m.records.scoreFetches = 0;
    m.store->dispatch(Events::ChangingDayRange{march});
    EXPECT_EQ(m.store->state().request, ModuleState::Request(ModuleState::Completed{march}));
    EXPECT_EQ(m.store->state().dayRange, march);
    EXPECT_EQ(m.records.countFetches, 1);
    EXPECT_EQ(m.records.scoreFetches, 1);
    EXPECT_EQ(m.window.shownRanges.size(), 3u);
}

TEST(ModuleStoreTest, TheSameRangeWhilePendingFetchesNothing) {
    Module m(march); // pending(march) from the first showing
    m.store->dispatch(Events::ChangingDayRange{march});
    EXPECT_EQ(m.records.countFetches, 1);
    EXPECT_EQ(m.records.scoreFetches, 1);
    EXPECT_EQ(m.store->state().request, ModuleState::Request(ModuleState::Completed{march}));
}

TEST(ModuleStoreTest, UntickingRefetchesScoresNotCountsAndIgnoringTwiceKeepsOneEntry) {
    Module m(march);
    m.records.add("org.example.Notes", "Notes", Day(2021, 3, 2), 40);
    m.records.add("org.example.Editor", "Editor", Day(2021, 3, 2), 2);
    m.store->dispatch(Events::ChangingDayRange{april});
    m.store->dispatch(Events::ChangingDayRange{march});
    ASSERT_EQ(m.window.rows.size(), 2u);
    const int counts = m.records.countFetches;
    const int scores = m.records.scoreFetches;

    m.window.didChangeAppEnablement(AppID("org.example.Notes"), false);
    m.window.didChangeAppEnablement(AppID("org.example.Notes"), false);
    EXPECT_EQ(m.store->state().ignoredApps.size(), 1u);
    EXPECT_EQ(m.records.countFetches, counts);
    EXPECT_EQ(m.records.scoreFetches, scores + 1);
    EXPECT_EQ(m.window.aggregates->totalWords, "2");
    ASSERT_EQ(m.window.rows[1].name, "Notes");
    EXPECT_FALSE(m.window.rows[1].isEnabled);
    EXPECT_EQ(m.window.rows[1].count, 40);

    m.window.didChangeAppEnablement(AppID("org.example.Absent"), true); // not ignored: nothing changes
    EXPECT_EQ(m.records.scoreFetches, scores + 1);
    m.window.didChangeAppEnablement(AppID("org.example.Notes"), true);
    EXPECT_EQ(m.window.aggregates->totalWords, "42");
    EXPECT_EQ(m.records.countFetches, counts);
}

TEST(ModuleStoreTest, AFailingRepositoryPrintsAndChangesNothing) {
    Module m(march);
    m.records.add("org.example.Notes", "Notes", Day(2021, 3, 2), 40);
    m.store->dispatch(Events::ChangingDayRange{april});
    m.store->dispatch(Events::ChangingDayRange{march});
    const ModuleState before = m.store->state();
    m.records.failing = true;
    m.store->dispatch(Events::ChangingDayRange{april});
    EXPECT_EQ(m.errors.size(), 2u); // one per fetch
    EXPECT_EQ(m.store->state().appCounts, before.appCounts);
    EXPECT_EQ(m.store->state().rangedAppScores, before.rangedAppScores);
    EXPECT_EQ(m.window.aggregates->totalWords, "40");
}

TEST(ModuleStoreTest, APickedRangeBecomesARangeChangeOfWholeDays) {
    Module m(march);
    const MBXCalendar calendar = berlin();
    m.window.didChangeDateRange(QDateTime(QDate(2021, 4, 1), QTime(15, 0), calendar.timeZone()),
                                QDateTime(QDate(2021, 4, 8), QTime(1, 0), calendar.timeZone()));
    EXPECT_EQ(m.store->state().dayRange, april);
    // An end before the start names no range and changes nothing.
    m.window.didChangeDateRange(QDateTime(QDate(2021, 5, 2), QTime(0, 0), calendar.timeZone()),
                                QDateTime(QDate(2021, 5, 1), QTime(0, 0), calendar.timeZone()));
    EXPECT_EQ(m.store->state().dayRange, april);
}

} // namespace

namespace {

TEST(RepositoryErrorTest, TheStandardErrorPortLogsTheErrorAndPrintsNothing) {
    auto lines = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4);
    const auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", lines));
    ::testing::internal::CaptureStdout();
    Analytics::logRepositoryError({QStringLiteral("The records could not be read.")});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    spdlog::set_default_logger(previous);
    const auto logged = lines->last_raw();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged.front().level, spdlog::level::err);
    const auto payload = logged.front().payload;
    EXPECT_EQ(std::string(payload.data(), payload.size()),
              "the statistics could not be read: The records could not be read.");
}

} // namespace
