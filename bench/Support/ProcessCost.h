#pragma once

// What a piece of work costs the whole process, as a person's machine pays it: CPU time of every thread
// (getrusage of the process, so the store thread and any worker count as well as the caller), wall time,
// anonymous memory, and the machine's load beside the figures. Header only, for the benchmarks.

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace BenchSupport {

// CPU time of all the process's threads so far (user and system), in milliseconds.
inline double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The first three figures of /proc/loadavg ("0.52 0.61 0.70"), or "unknown".
inline std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    if (!(file >> one >> five >> fifteen)) {
        return "unknown";
    }
    return one + " " + five + " " + fifteen;
}

// The process's anonymous memory in KiB (the "Anonymous:" line of /proc/self/smaps_rollup), or -1.
inline long anonymousKilobytes() {
    std::ifstream file("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("Anonymous:", 0) == 0) {
            std::istringstream fields(line.substr(10));
            long kilobytes = -1;
            fields >> kilobytes;
            return kilobytes;
        }
    }
    return -1;
}

// CPU of every thread and wall time between construction (or restart()) and now.
class ProcessCost {
public:
    ProcessCost() { restart(); }
    void restart() {
        cpu_ = processCpuMilliseconds();
        wall_ = std::chrono::steady_clock::now();
    }
    double cpuMilliseconds() const { return processCpuMilliseconds() - cpu_; }
    double wallMilliseconds() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count();
    }

private:
    double cpu_ = 0;
    std::chrono::steady_clock::time_point wall_;
};

} // namespace BenchSupport
