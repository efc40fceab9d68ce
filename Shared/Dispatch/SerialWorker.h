#pragma once

#include "Shared/Dispatch/Executor.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Dispatch {

// A background thread of its own that runs posted tasks one after the other. Destroying the worker runs
// the tasks already posted, then ends the thread; tasks posted after that are dropped.
class SerialWorker final : public Executor {
public:
    SerialWorker();
    ~SerialWorker() override;

    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(Task task) override;
    // True on the worker's own thread.
    bool isCurrent() const;
    // Blocks until every task posted before the call has run. Must not be called from the worker itself.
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
