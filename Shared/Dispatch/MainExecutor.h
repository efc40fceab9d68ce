#pragma once

#include "Shared/Dispatch/Executor.h"

namespace Dispatch {

// The main queue: runs each task on the thread of the Qt application object, from its event loop, after
// the code that posted it has returned to the loop. Without an application object the task is dropped
// and a warning is logged.
class MainExecutor final : public Executor {
public:
    void post(Task task) override;
};

} // namespace Dispatch
