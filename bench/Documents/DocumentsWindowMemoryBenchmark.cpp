// Opening and closing the documents window over 1,000 monitored documents, as a person does it a hundred
// times in a long session: the window is shown (which reads the list again from the store), painted, and
// closed. Reports the process's anonymous memory (/proc/self/smaps_rollup) after the first cycles and
// along the way, and the growth per cycle over the last ones, which must be flat: memory taken by an
// opening is given back, or reused by the next.
//
// Usage: DocumentsWindowMemoryBenchmark [CYCLES] [DOCUMENTS]    defaults: 100, 1000

#include "bench/Documents/DocumentsModule.h"
#include "bench/Support/ProcessCost.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <spdlog/spdlog.h>

namespace {

int run(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 100;
    const int documents = argc > 2 ? std::atoi(argv[2]) : 1000;
    std::printf("load average before: %s\n", BenchSupport::loadAverage().c_str());
    DocumentsBench::Module module;
    module.showWindow();
    module.addCounted(documents, 250);
    module.window().close();
    DocumentsBench::Module::settle();

    const int warmUp = std::min(10, cycles);
    long afterWarmUp = 0;
    const BenchSupport::ProcessCost cost;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        module.showWindow();
        DocumentsBench::Module::settle();
        module.window().repaint();
        module.window().close();
        DocumentsBench::Module::settle();
        const long anonymous = BenchSupport::anonymousKilobytes();
        if (cycle == warmUp) {
            afterWarmUp = anonymous;
        }
        if (cycle == 1 || cycle % 10 == 0) {
            std::printf("cycle %4d: anonymous memory %ld KB\n", cycle, anonymous);
            std::fflush(stdout);
        }
    }
    const long last = BenchSupport::anonymousKilobytes();
    std::printf("%d documents, %d cycles: %.1f KB anonymous memory per cycle after the first %d (target: 0), "
                "CPU (all threads) %.1f ms per cycle\n",
                documents, cycles, cycles > warmUp ? double(last - afterWarmUp) / (cycles - warmUp) : 0.0,
                warmUp, cost.cpuMilliseconds() / cycles);
    std::printf("load average after: %s\n", BenchSupport::loadAverage().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return DocumentsBench::runOffscreen(argc, argv, &run);
}
