// The statistics window over ten years of records for ten applications (and, where the benchmark's
// "applications" argument says so, a hundred): opening a range of one year (stored records to the
// window's table, chart and figures) and ticking an application off and on.

#include "Analytics/Window/AnalyticsWindowController.h"
#include "Analytics/Window/AppTableModel.h"
#include "Analytics/Window/AppTableViewController.h"
#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Shell/Statistics/ShowStatistics.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int years = 10;
const QDate today(2026, 6, 30);

class NoFileViewer : public FileViewer {
public:
    bool revealFile(const QString&, NotShown) override { return true; }
};

QVariantList dayElements(quint64 seed, int applications) {
    QVariantList elements;
    for (int a = 0; a < applications; ++a) {
        QVariantList counts;
        for (int slot = 0; slot < 24; ++slot) {
            counts.append(slot >= 8 && slot <= 20 ? (seed * 31 + quint64(a) * 7 + quint64(slot) * 13) % 900
                                                  : quint64{0});
        }
        elements.append(
            QVariantMap{{"id", QStringLiteral("org.example.Application%1").arg(a)}, {"counts", counts}});
    }
    return elements;
}

// Ten years of records of the applications in a private folder, and the statistics window over them.
struct Fixture {
    explicit Fixture(int applications) {
        // Days of a few patterns, shared in memory: a hundred applications' ten years are some 280 MB
        // written out.
        std::vector<QVariantList> patterns;
        for (int pattern = 0; pattern < 97; ++pattern) {
            patterns.push_back(dayElements(quint64(pattern), applications));
        }
        QVariantMap history;
        for (QDate day = today.addYears(-years); day <= today; day = day.addDays(1)) {
            history.insert(day.toString(Qt::ISODate), patterns.at(std::size_t(day.toJulianDay() % 97)));
        }
        QDir().mkpath(dir.filePath("Penmark"));
        PMKFilesystemDataStore store(dir.filePath("Penmark/app_records.plist"));
        std::vector<PMKApplicationRef> apps;
        for (int a = 0; a < applications; ++a) {
            const QString id = QStringLiteral("org.example.Application%1").arg(a);
            apps.push_back(PMKApplication::application(
                QStringLiteral("Application %1").arg(a), PMKApplicationId(id),
                PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), id)));
        }
        ready = store.storeEntries(history) && repositories->applicationRepository()->saveApplications(apps);
        statistics.showStatistics();
    }

    QTemporaryDir dir;
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"));
    NoFileViewer viewer;
    ShowStatistics statistics{MBXCalendar(), std::make_unique<PMKStatisticsDataSource>(repositories), viewer,
                              [] {
                                  return QDateTime(today, QTime(12, 0));
                              }};
    bool ready = false;
};

// Made at the first use for each number of applications and ended before the application object.
std::map<int, std::unique_ptr<Fixture>> shared;
Fixture& fixture(int applications = 10) {
    auto& made = shared[applications];
    if (!made) {
        made = std::make_unique<Fixture>(applications);
    }
    return *made;
}

// Until the window shows the figures of the days it asked for: a long range's days are read on a worker.
void waitForFigures(Fixture& f) {
    while (f.statistics.isReading()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

Analytics::DayRange yearEnding(QDate last) {
    return Analytics::DayRange(Analytics::Day(last.addYears(-1).addDays(1)), Analytics::Day(last));
}

// A later showing on a range of one year: both fetches from the records already read, then the table,
// chart and figures. Two ranges take turns so that every opening fetches.
void openOneYear(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("could not write the records");
        return;
    }
    bool other = false;
    for (auto _ : state) {
        f.statistics.module().showAnalytics(yearEnding(other ? today.addYears(-3) : today.addYears(-2)));
        waitForFigures(f);
        other = !other;
    }
}

// As the window opens from the menu: the records file read afresh, then a year's figures.
void openOneYearReadingTheRecords(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("could not write the records");
        return;
    }
    for (auto _ : state) {
        f.statistics.showStatistics(); // drops the records read before
        f.statistics.module().showAnalytics(yearEnding(today));
        waitForFigures(f);
    }
}

// Unticking and ticking an application over a year: the scores are fetched again, chart and figures redrawn.
void tickBoxChange(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("could not write the records");
        return;
    }
    f.statistics.module().showAnalytics(yearEnding(today));
    waitForFigures(f);
    auto* table = f.statistics.module().window().appTableViewController()->model();
    bool ticked = false;
    for (auto _ : state) {
        table->setData(table->index(0, 0), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        ticked = !ticked;
    }
}

// As the window opens from the menu on a range of the given days ending today (eight: the range it opens
// on): the days read from the records file, then the window's figures.
void openReadingTheRecords(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(1)));
    if (!f.ready) {
        state.SkipWithError("could not write the records");
        return;
    }
    const int days = int(state.range(0));
    for (auto _ : state) {
        f.statistics.showStatistics(); // drops the days read before
        f.statistics.module().showAnalytics(
            Analytics::DayRange(Analytics::Day(today.addDays(1 - days)), Analytics::Day(today)));
        waitForFigures(f);
    }
    state.SetLabel(days <= 8 ? "target < 150 ms" : "target < 300 ms");
}

// Resident memory, from /proc/self/statm.
double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) : 0;
}

// The machine's load over the last minute, from /proc/loadavg.
double loadAverage() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return loadavg.readAll().split(' ').value(0).toDouble();
}

// A range of ten years chosen in the window opened from the menu, as a user does it: the first day typed
// into the date edit, the first time in the process (the records file not indexed yet; a new time stamp on
// the file after the window opened stands for a new process) or a later time. The time is from the date
// edit's change until the window shows the range's figures (the days are read on a worker thread); the
// CPU is that of every thread. "answer_ms" is from the change to the window answering again (the change
// handled and the events it posted run): how long the window does not answer. The resident memory after
// the window was closed again, beside the memory before it first opened.
void tenYears(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(1)));
    if (!f.ready) {
        state.SkipWithError("could not write the records");
        return;
    }
    const bool first = state.range(0) != 0;
    const QByteArray records = QFile::encodeName(f.dir.filePath("Penmark/app_records.plist"));
    static const double idle = residentBytes();
    double answered = 0;
    double longestAnswer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.statistics.showStatistics(); // as the menu opens it: the last eight days
        auto* startEdit =
            f.statistics.module().window().findChild<QDateEdit*>(QStringLiteral("startDateEdit"));
        QCoreApplication::processEvents();
        if (first) {
            ::utimensat(AT_FDCWD, records.constData(), nullptr, 0);
        }
        state.ResumeTiming();
        QElapsedTimer answer;
        answer.start();
        startEdit->setDate(today.addYears(-10));
        QCoreApplication::processEvents();
        const double answerMs = double(answer.nsecsElapsed()) / 1e6;
        answered += answerMs;
        longestAnswer = std::max(longestAnswer, answerMs);
        waitForFigures(f);
        state.PauseTiming();
        f.statistics.module().window().hide(); // closed: the days read are dropped
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["answer_ms"] = answered / double(state.iterations());
    state.counters["answer_max_ms"] = longestAnswer;
    state.counters["rss_after_close_MB"] = residentBytes() / 1e6;
    state.counters["rss_idle_MB"] = idle / 1e6;
    state.counters["load1"] = loadAverage();
    state.SetLabel(first ? "target: answer < 150 ms" : "target: answer < 100 ms; figures < 300 ms");
}

BENCHMARK(tenYears)
    ->ArgNames({"first", "applications"})
    ->ArgsProduct({{1, 0}, {10, 100}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(openReadingTheRecords)
    ->ArgNames({"days", "applications"})
    ->ArgsProduct({{8, 3653}, {10, 100}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(openOneYear)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(openOneYearReadingTheRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(tickBoxChange)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

QByteArray loadAverageLine() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    return loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll() : QByteArray("unknown\n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("load average before: %s", loadAverageLine().constData());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load average after: %s", loadAverageLine().constData());
    benchmark::Shutdown();
    shared.clear();
    return 0;
}
