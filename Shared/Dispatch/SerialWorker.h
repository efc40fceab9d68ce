#pragma once

#include "Shared/Dispatch/Executor.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Dispatch {

// A background thread of its own that runs posted tasks one after the other. Destroying the worker runs
// the tasks already posted, then ends the thread; tasks posted after that are dropped.
// Any thread may post; the worker is made and destroyed on one thread, never on its own.
class SerialWorker final : public Executor {
public:
    SerialWorker();
    ~SerialWorker() override;

    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(Task task) override;
    // True on the worker's own thread.
    bool isCurrent() const;
    // Blocks until every task posted before the call has run. Called on the worker's own thread, where it
    // could only wait forever, it stops the program with a message instead.
    void waitUntilIdle();

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Dispatch
