#pragma once

#include "Shared/Dispatch/Executor.h"

namespace Dispatch {

// The main queue: runs each task on the thread of the Qt application object, from its event loop, after
// the code that posted it has returned to the loop, in the order posted. Without an application object
// (before it is made, or once its destruction began) the task is dropped and a warning is logged; tasks
// still waiting when it goes are dropped with it. Any thread; the queue is locked.
class MainExecutor final : public Executor {
public:
    void post(Task task) override;
};

} // namespace Dispatch
