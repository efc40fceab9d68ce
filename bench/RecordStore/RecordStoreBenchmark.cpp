// One merging save of today's per-application entry into app_records.plist, as the recorder does every
// minute on the main thread, over a file that already holds years of days.

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

#include <QDate>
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
