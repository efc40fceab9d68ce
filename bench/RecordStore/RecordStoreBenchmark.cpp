// One merging save of today's per-application entry into app_records.plist, as the recorder does every
// minute on the main thread, over a file that already holds years of days.

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Engine/Records/PMKRecordFileIndex.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"
#include "Platform/PropertyList/PropertyListWriter.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

QVariantMap dayEntry(int applications, quint64 seed) {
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
    return {{QStringLiteral("placeholder"), elements}};
}

// Saves today's entry over a history of the given years and applications. A warm store has saved before
// (the recorder's case every minute); a cold one is new, as at the first save after a start.
void mergingSave(benchmark::State& state, bool warm) {
    const int years = static_cast<int>(state.range(0));
    const int applications = static_cast<int>(state.range(1));

    QTemporaryDir dir;
    const QString path = dir.filePath("app_records.plist");
    QVariantMap history;
    const QDate today = QDate::currentDate();
    for (QDate day = today.addYears(-years); day < today; day = day.addDays(1)) {
        history.insert(day.toString(PMKIsoFormatter::format()),
                       dayEntry(applications, quint64(day.toJulianDay())).first());
    }

    PMKFilesystemDataStore store(path);
    if (!store.storeEntries(history)) {
        state.SkipWithError("could not write the history");
        return;
    }
    const QString todayKey = descriptionAsIsoDateOnly(QDateTime::currentDateTime());
    quint64 minute = 0;
    for (auto _ : state) {
        const QVariantMap entry{{todayKey, dayEntry(applications, ++minute).first()}};
        bool saved = false;
        if (warm) {
            saved = store.store(entry);
        } else {
            PMKFilesystemDataStore fresh(path);
            saved = fresh.store(entry);
        }
        if (!saved) {
            state.SkipWithError("a save failed");
        }
    }
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(path).size());
    state.counters["days"] = static_cast<double>(history.size() + 1);
}

// Bytes the process hands to the system for writing (wchar) and those counted to the disk (write_bytes),
// from /proc/self/io.
std::pair<double, double> writtenBytes() {
    QFile io(QStringLiteral("/proc/self/io"));
    double chars = 0;
    double bytes = 0;
    if (io.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("wchar:")) {
                chars = line.mid(6).trimmed().toDouble();
            } else if (line.startsWith("write_bytes:")) {
                bytes = line.mid(12).trimmed().toDouble();
            }
        }
    }
    return {chars, bytes};
}

// A minute's save as the recording makes it: today's totals and today's application counts, each through
// the store the records registry gives (with its journal), over years of days. Counts the bytes written.
void minuteSave(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const int applications = static_cast<int>(state.range(1));
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Penmark"));
    PMKRepositories repositories(std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"));
    QVariantMap history;
    QVariantMap totals;
    const QDate today = QDate::currentDate();
    for (QDate day = today.addYears(-years); day < today; day = day.addDays(1)) {
        const QVariantMap entry = dayEntry(applications, quint64(day.toJulianDay()));
        history.insert(day.toString(PMKIsoFormatter::format()), entry.first());
        totals.insert(day.toString(PMKIsoFormatter::format()),
                      entry.first().toList().first().toMap().value("counts"));
    }
    auto appStore = repositories.dataStoreWithFileName(PMKRecordFileName::appRecords);
    auto totalStore = repositories.dataStoreWithFileName(PMKRecordFileName::dailyTotals);
    if (!appStore->storeEntries(history) || !totalStore->storeEntries(totals)) {
        state.SkipWithError("could not write the history");
        return;
    }
    const QString todayKey = descriptionAsIsoDateOnly(QDateTime::currentDateTime());
    quint64 minute = 0;
    const auto before = writtenBytes();
    for (auto _ : state) {
        const QVariantMap entry{{todayKey, dayEntry(applications, ++minute).first()}};
        const QVariantMap total{{todayKey, entry.first().toList().first().toMap().value("counts")}};
        if (!totalStore->store(total) || !appStore->store(entry)) {
            state.SkipWithError("a save failed");
        }
    }
    const auto after = writtenBytes();
    const double saves = double(state.iterations());
    state.counters["written_per_save"] = (after.first - before.first) / saves;
    state.counters["disk_bytes_per_save"] = (after.second - before.second) / saves;
    state.counters["file_bytes"] =
        static_cast<double>(QFileInfo(dir.filePath("Penmark/app_records.plist")).size());
    state.SetLabel("target < 262144 bytes written per save (before: 29 MB for 10 years)");
}

// Years of days in the two day record files of a data folder, through the stores the records registry gives
// (with their journals). With `secondName`, the records file has a second name (a hard link beside it): a
// fold then writes the whole file atomically, as every fold did before folds wrote the file's end in place.
struct DayRecords {
    DayRecords(int years, int applications, bool secondName) : applications(applications) {
        QDir().mkpath(dir.filePath("Penmark"));
        QVariantMap history;
        QVariantMap totals;
        for (QDate day = today.addYears(-years); day < today; day = day.addDays(1)) {
            const QVariantMap entry = dayEntry(applications, quint64(day.toJulianDay()));
            history.insert(day.toString(PMKIsoFormatter::format()), entry.first());
            totals.insert(day.toString(PMKIsoFormatter::format()),
                          entry.first().toList().first().toMap().value("counts"));
        }
        ready = appStore->storeEntries(history) && totalStore->storeEntries(totals);
        if (secondName) {
            for (const char* name : {"app_records.plist", "word_count_stats.plist"}) {
                ready = ready && ::link(QFile::encodeName(dir.filePath("Penmark/") + name).constData(),
                                        QFile::encodeName(dir.filePath(name)).constData()) == 0;
            }
        }
    }
    // The stores of both files, as a recording takes them from the registry.
    struct Stores {
        static Stores of(PMKRepositories& repositories) {
            return {repositories.dataStoreWithFileName(PMKRecordFileName::appRecords),
                    repositories.dataStoreWithFileName(PMKRecordFileName::dailyTotals)};
        }
        // Today's counts of the given minute saved, as the recording saves them: into the journals.
        bool save(const QDate& day, quint64 minute, int applications) const {
            const QString key = day.toString(PMKIsoFormatter::format());
            const QVariantMap entry{{key, dayEntry(applications, minute).first()}};
            return totalStore->store({{key, entry.first().toList().first().toMap().value("counts")}}) &&
                   appStore->store(entry);
        }
        std::shared_ptr<PMKDataStore> appStore;
        std::shared_ptr<PMKDataStore> totalStore;
    };
    bool save(const QDate& day, quint64 minute) const {
        return Stores{appStore, totalStore}.save(day, minute, applications);
    }

    const QDate today = QDate::currentDate();
    const int applications;
    QTemporaryDir dir;
    PMKRepositories repositories{std::make_shared<FakeWorkspace>(), dir.filePath("Penmark")};
    std::shared_ptr<PMKDataStore> appStore =
        repositories.dataStoreWithFileName(PMKRecordFileName::appRecords);
    std::shared_ptr<PMKDataStore> totalStore =
        repositories.dataStoreWithFileName(PMKRecordFileName::dailyTotals);
    bool ready = false;
};

// The quit after typing: today's saves in the journals folded into both record files over years of days,
// flushed to the disk, as the recording's stop does. Wall time and the CPU of every thread of the process.
void quitFold(benchmark::State& state) {
    DayRecords records(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    if (!records.ready) {
        state.SkipWithError("could not write the history");
        return;
    }
    quint64 minute = 0;
    double written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!records.save(records.today, ++minute)) {
            state.SkipWithError("a save failed");
        }
        const double before = writtenBytes().first;
        state.ResumeTiming();
        if (!records.totalStore->foldJournal() || !records.appStore->foldJournal()) {
            state.SkipWithError("a fold failed");
        }
        state.PauseTiming();
        written += writtenBytes().first - before;
        state.ResumeTiming();
    }
    state.counters["written_per_fold"] = written / double(state.iterations());
    state.SetLabel(state.range(2) != 0 ? "the whole file written (as before)" : "target < 150 ms");
}

// The first save after midnight: yesterday's journals folded into the files, today's saved into new ones.
// Every iteration is the next day.
void dayChange(benchmark::State& state) {
    DayRecords records(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    if (!records.ready || !records.save(records.today, 1)) {
        state.SkipWithError("could not write the history");
        return;
    }
    int day = 0;
    for (auto _ : state) {
        if (!records.save(records.today.addDays(++day), 1)) {
            state.SkipWithError("a save failed");
        }
    }
    state.SetLabel(state.range(2) != 0 ? "the whole file written (as before)" : "target < 50 ms");
}

// The start after a crash that left the journals: each fold reads the files as a new process does (their
// index not made yet), then folds them.
void startAfterCrashFold(benchmark::State& state) {
    DayRecords records(int(state.range(0)), int(state.range(1)), false);
    if (!records.ready) {
        state.SkipWithError("could not write the history");
        return;
    }
    quint64 minute = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!records.save(records.today, ++minute)) {
            state.SkipWithError("a save failed");
        }
        // A new process knows no index of the files: only what is on the disk.
        for (const char* name : {"Penmark/app_records.plist", "Penmark/word_count_stats.plist"}) {
            PMKRecordFileIndex::forget(records.dir.filePath(name));
        }
        state.ResumeTiming();
        if (records.repositories.removeLeftoversOfInterruptedSaves() < 0) {
            state.SkipWithError("impossible");
        }
    }
    state.SetLabel("the fold's part of the start's 250 ms; must not grow with the years");
}

// The first minute's save after a start (a new process: no index of the files kept), on the main thread:
// today's totals and application counts, each through the store the records registry gives.
void firstSaveAfterStart(benchmark::State& state) {
    DayRecords records(int(state.range(0)), int(state.range(1)), false);
    if (!records.ready || !records.totalStore->foldJournal() || !records.appStore->foldJournal()) {
        state.SkipWithError("could not write the history");
        return;
    }
    quint64 minute = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Files at rest, as at a start: none of their writing still on its way to the disk, where a save's
        // flush would wait for it.
        ::sync();
        for (const char* name : {"Penmark/app_records.plist", "Penmark/word_count_stats.plist"}) {
            PMKRecordFileIndex::forget(records.dir.filePath(name));
        }
        const auto started = DayRecords::Stores::of(records.repositories);
        state.ResumeTiming();
        if (!started.save(records.today, ++minute, records.applications)) {
            state.SkipWithError("a save failed");
        }
        state.PauseTiming();
        if (!started.appStore->foldJournal() || !started.totalStore->foldJournal()) {
            state.SkipWithError("a fold failed");
        }
        state.ResumeTiming();
    }
    state.SetLabel("target: no stall over 16 ms");
}

// Anonymous resident memory of the process, from /proc/self/status (RssAnon), in bytes.
double anonymousMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("RssAnon:")) {
                return line.mid(8).trimmed().split(' ').first().toDouble() * 1024;
            }
        }
    }
    return 0;
}

// Removing one watched application from years of days, as the watch list's removal does on the main
// thread: the time until the call answers (the main thread's share), the time until the file is written,
// and the anonymous memory the process holds afterwards beside what it held before.
void removeApplication(benchmark::State& state) {
    DayRecords records(int(state.range(0)), int(state.range(1)), false);
    if (!records.ready) {
        state.SkipWithError("could not write the history");
        return;
    }
    auto repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), records.dir.filePath("Penmark"));
    int application = 0;
    double answered = 0;
    double memoryBefore = anonymousMemory();
    double memoryAfter = 0;
    for (auto _ : state) {
        auto repository = repositories->dailyAppRecordRepository();
        QElapsedTimer timer;
        timer.start();
        const bool removed = repository->removeAppRecordsOfApplication(
            PMKApplicationId(QStringLiteral("org.example.Application%1").arg(application++)));
        answered += double(timer.nsecsElapsed()) / 1e6;
        repository->dataStore()->waitForChanges();
        if (!removed) {
            state.SkipWithError("the removal failed");
        }
        memoryAfter = anonymousMemory();
    }
    state.counters["answered_ms"] = answered / double(state.iterations());
    state.counters["memory_after_minus_before"] = memoryAfter - memoryBefore;
    state.SetLabel("targets: answered < 100 ms; memory back within 10 MB");
}

// Indexing the records file by its keys, as the first read of a new version of it does (at start, and
// at the first window opening after a day's fold).
void indexScan(benchmark::State& state) {
    QVariantMap history;
    const QDate today = QDate::currentDate();
    for (QDate day = today.addYears(-10); day < today; day = day.addDays(1)) {
        history.insert(day.toString(PMKIsoFormatter::format()),
                       dayEntry(10, quint64(day.toJulianDay())).first());
    }
    const QByteArray document = *PropertyListWriter::toXml(history);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PropertyListDictionaryIndex::scan(document));
    }
    state.counters["file_bytes"] = double(document.size());
}
BENCHMARK(quitFold)
    ->ArgNames({"years", "applications", "whole"})
    ->Args({10, 10, 0})
    ->Args({10, 10, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(dayChange)
    ->ArgNames({"years", "applications", "whole"})
    ->Args({10, 10, 0})
    ->Args({10, 10, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(startAfterCrashFold)
    ->ArgNames({"years", "applications"})
    ->Args({10, 10})
    ->Args({50, 10})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(firstSaveAfterStart)
    ->ArgNames({"years", "applications"})
    ->Args({10, 10})
    ->Args({50, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);
BENCHMARK(removeApplication)
    ->ArgNames({"years", "applications"})
    ->Args({10, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(1);
BENCHMARK(indexScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(minuteSave)
    ->ArgNames({"years", "applications"})
    ->Args({10, 10})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(mergingSave, warm, true)
    ->ArgNames({"years", "applications"})
    ->Args({10, 10})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(mergingSave, cold, false)
    ->ArgNames({"years", "applications"})
    ->Args({10, 10})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
