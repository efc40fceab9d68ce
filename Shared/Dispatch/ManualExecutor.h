#pragma once

#include "Shared/Dispatch/Executor.h"

#include <cstddef>
#include <deque>
#include <mutex>

namespace Dispatch {

// For tests: keeps posted tasks until the test runs them, on the test's thread.
class ManualExecutor final : public Executor {
public:
    void post(Task task) override;

    // Runs the oldest task; false when there was none.
    bool runNext();
    // Runs tasks until none is left, including tasks posted while draining; answers how many ran.
    std::size_t drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
};

} // namespace Dispatch
