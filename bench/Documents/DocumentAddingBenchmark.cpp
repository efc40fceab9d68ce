// Adding documents to a growing list, as a person does it: the documents window open, "Add Documents…",
// 250 documents (plain text, 10 to 30 KB) picked at once, and the wait until the window lists every one
// of them with its count. Reports per batch the CPU time of all the process's threads and the wall time,
// until 2,000 documents are monitored, then the whole. A cost that is linear in the list stays the same
// from batch to batch.
//
// Usage: DocumentAddingBenchmark [BATCHES] [PER_BATCH]    defaults: 8, 250

#include "bench/Documents/DocumentsModule.h"
#include "bench/Support/ProcessCost.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <spdlog/spdlog.h>

namespace {

int run(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    const int batches = argc > 1 ? std::atoi(argv[1]) : 8;
    const int perBatch = argc > 2 ? std::atoi(argv[2]) : 250;
    std::printf("load average before: %s\n", BenchSupport::loadAverage().c_str());
    DocumentsBench::Module module;
    module.showWindow();
    DocumentsBench::Module::runUntil([&] { return module.window().isVisible(); });
    double totalCpu = 0;
    double totalWall = 0;
    for (int batch = 0; batch < batches; ++batch) {
        const QStringList paths = module.writeDocuments(batch * perBatch, perBatch);
        const BenchSupport::ProcessCost cost;
        module.addThroughTheWindow(paths);
        const int target = (batch + 1) * perBatch;
        DocumentsBench::Module::runUntil([&] { return module.countedInTheWindow() >= target; });
        const double cpu = cost.cpuMilliseconds();
        const double wall = cost.wallMilliseconds();
        totalCpu += cpu;
        totalWall += wall;
        std::printf("documents %5d -> %5d: CPU (all threads) %8.0f ms, wall %8.0f ms, load %s\n",
                    batch * perBatch, target, cpu, wall, BenchSupport::loadAverage().c_str());
        std::fflush(stdout);
    }
    std::printf(
        "all %d documents: CPU (all threads) %.1f s, wall %.1f s (target: under 10 s CPU for 2,000)\n",
        batches * perBatch, totalCpu / 1000, totalWall / 1000);
    std::printf("load average after: %s\n", BenchSupport::loadAverage().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return DocumentsBench::runOffscreen(argc, argv, &run);
}
