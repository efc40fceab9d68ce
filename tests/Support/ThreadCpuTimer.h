#pragma once

#include <chrono>
#include <ctime>

// The CPU time the calling thread used since the timer was made, in milliseconds: a measure of the work
// done that other programs on a loaded machine do not stretch, as they do the time on the clock. For
// "it gives up quickly" checks of work done on the calling thread (a thread that blocks uses none).
class ThreadCpuTimer {
public:
    ThreadCpuTimer() : start_(now()) {}

    long long elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now() - start_).count();
    }

private:
    static std::chrono::nanoseconds now() {
        timespec time{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

    std::chrono::nanoseconds start_;
};
