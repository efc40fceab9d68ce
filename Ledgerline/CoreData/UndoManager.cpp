#include "Ledgerline/CoreData/UndoManager.h"

namespace Ledgerline {

void UndoManager::registerUndo(Action action) {
    if (!action) {
        return;
    }
    const std::scoped_lock lock(mutex_);
    actions_.push_back(std::move(action));
}

bool UndoManager::canUndo() const {
    const std::scoped_lock lock(mutex_);
    return !actions_.empty();
}

void UndoManager::undo() {
    Action action;
    {
        const std::scoped_lock lock(mutex_);
        if (actions_.empty()) {
            return;
        }
        action = std::move(actions_.back());
        actions_.pop_back();
    }
    action();
}

void UndoManager::removeAllActions() {
    const std::scoped_lock lock(mutex_);
    actions_.clear();
}

} // namespace Ledgerline
