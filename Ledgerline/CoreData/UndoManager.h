#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <functional>
#include <mutex>
#include <vector>

namespace Ledgerline {

// The undo actions registered for a context: undo runs the newest one first. The store registers none
// by itself; a context has an undo manager only when one is given to it.
//
// Any thread; its actions run on the thread that calls undo().
// Shared: the root context and whoever gave it to it hold it.
class LEDGERLINE_EXPORT UndoManager {
public:
    using Action = std::function<void()>;

    void registerUndo(Action action);
    bool canUndo() const;
    // Runs and forgets the newest action; nothing when there is none.
    void undo();
    void removeAllActions();

private:
    mutable std::mutex mutex_;
    std::vector<Action> actions_;
};

} // namespace Ledgerline
