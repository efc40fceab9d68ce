// The history window on ten years of records for ten applications: the first showing (the records file
// indexed, the month's days read, the calendar made and painted), a later showing and the selection of a
// day (its detail view filled and painted). Each prints its target beside its time, and the resident
// memory after the windows closed is printed at the end.
#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Shell/History/PMKShowHistory.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>

namespace {

constexpr int years = 10;
constexpr int applications = 10;
const QDate lastDay(2026, 12, 16);

QString identifier(int application) {
    return QStringLiteral("org.example.App%1").arg(application);
}

// Records of every day of the ten years, each application with words in a few hours.
struct Fixture {
    Fixture() {
        std::vector<PMKApplicationRef> apps;
        for (int application = 0; application < applications; ++application) {
            apps.push_back(PMKApplication::application(
                QStringLiteral("App %1").arg(application), PMKApplicationId(identifier(application)),
                PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)),
                                                    identifier(application))));
        }
        if (!repositories->applicationRepository()->saveApplications(apps)) {
            qFatal("The applications could not be stored.");
        }
        QVariantMap days;
        for (QDate day = lastDay.addYears(-years).addDays(1); day <= lastDay; day = day.addDays(1)) {
            QVariantList elements;
            for (int application = 0; application < applications; ++application) {
                QVariantList counts;
                for (int hour = 0; hour < 24; ++hour) {
                    counts.append(quint64((hour >= 8 && hour <= 18)
                                              ? (day.dayOfYear() * 7 + hour * 13 + application) % 400
                                              : 0));
                }
                elements.append(QVariantMap{{"id", identifier(application)}, {"counts", counts}});
            }
            days.insert(day.toString(Qt::ISODate), elements);
        }
        if (!repositories->dataStoreWithFileName(PMKRecordFileName::appRecords)->storeEntries(days)) {
            qFatal("The records could not be stored.");
        }
    }

    std::unique_ptr<PMKShowHistory> showHistory() const {
        return std::make_unique<PMKShowHistory>(
            repositories, std::make_shared<MBXCalendarSupplier>(MBXCalendar(), QLocale(QLocale::English)));
    }

    QTemporaryDir folder;
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), folder.filePath("Penmark"));
};

const Fixture& fixture() {
    static const Fixture made;
    return made;
}

// A new version of the records file, as after the day's fold: nothing read from it is known yet.
void touchRecords(const Fixture& data) {
    const QByteArray path =
        QFile::encodeName(data.repositories->defaultFilePathAppending(PMKRecordFileName::appRecords));
    ::utimensat(AT_FDCWD, path.constData(), nullptr, 0);
}

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

void paint(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(window.grab());
}

void firstShowing(benchmark::State& state) {
    const Fixture& data = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        auto showHistory = data.showHistory();
        touchRecords(data);
        state.ResumeTiming();
        showHistory->showHistoryWindow();
        paint(*showHistory->historyWindowController());
        state.PauseTiming();
        showHistory.reset();
        state.ResumeTiming();
    }
    state.SetLabel("target < 150 ms");
}
BENCHMARK(firstShowing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The figures before the last change, in the same order: 1,054 ms / 512 ms (first / later showing).

void laterShowing(benchmark::State& state) {
    auto showHistory = fixture().showHistory();
    showHistory->showHistoryWindow();
    for (auto _ : state) {
        showHistory->showHistoryWindow();
        paint(*showHistory->historyWindowController());
    }
    state.SetLabel("target < 60 ms");
}
BENCHMARK(laterShowing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void selectDay(benchmark::State& state) {
    auto showHistory = fixture().showHistory();
    showHistory->showHistoryWindow();
    auto* window = showHistory->historyWindowController();
    QDate day = lastDay;
    for (auto _ : state) {
        day = day.addDays(-1);
        window->calendar()->selectDate(day);
        paint(*window);
    }
}
BENCHMARK(selectDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    fixture();
    const long before = residentKilobytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Every window made above is closed and gone: what stays is what the program keeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    std::printf("resident memory: %ld KB before the first showing, %ld KB after every showing closed "
                "(target: back to within 10 MB)\n",
                before, residentKilobytes());
    return 0;
}
