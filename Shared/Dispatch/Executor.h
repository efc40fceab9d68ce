#pragma once

#include <functional>

namespace Dispatch {

// Runs tasks later, in the order in which they were posted. post() may be called from any thread.
// Shared: a queue is held by everything that posts to it (publishers, units of work, services).
class Executor {
public:
    using Task = std::function<void()>;

    virtual ~Executor() = default;
    virtual void post(Task task) = 0;
};

} // namespace Dispatch
