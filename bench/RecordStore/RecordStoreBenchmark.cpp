// One merging save of today's per-application entry into app_records.plist, as the recorder does every
// minute on the main thread, over a file that already holds years of days.

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"
#include "Platform/PropertyList/PropertyListWriter.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
