#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <functional>
#include <memory>

namespace Dispatch {
class SerialWorker;
}

namespace Monitoring {
class ManagedObjectContext;
class StoreConnection;
} // namespace Monitoring

namespace Ledgerline {

class StoredLinks;
class UndoManager;

// The root of the store's contexts: the open store connection and the one store thread that owns it.
// Every unit of work runs its body, its checks and its commit as a task on that thread, one task after
// the other, each in a child context of its own.
// Main thread (built by the persistent stack); perform() from any thread, its tasks on the store thread.
// Shared: the persistent stack, the service locator, the use cases' unit-of-work factories and every unit
// of work (whose task may still run on the store thread) hold it.
class LEDGERLINE_EXPORT RootManagedObjectContext {
public:
    using Task = std::function<void()>;

    explicit RootManagedObjectContext(std::shared_ptr<Monitoring::StoreConnection> persistentStore);
    // Runs the tasks already given, then ends the store thread (also when the last owner lets go on the
    // store thread itself).
    ~RootManagedObjectContext();
    RootManagedObjectContext(const RootManagedObjectContext&) = delete;
    RootManagedObjectContext& operator=(const RootManagedObjectContext&) = delete;

    const std::shared_ptr<Monitoring::StoreConnection>& persistentStore() const { return persistentStore_; }

    // A new context over the store for one transaction; used on the store thread only.
    std::shared_ptr<Monitoring::ManagedObjectContext> newChildContext() const;

    // Runs the task later on the store thread, after the tasks given before it.
    void perform(Task task);
    bool isStoreThread() const;
    // Blocks until every task given before the call has run; never call it on the store thread.
    void waitUntilIdle();

    // None unless one was given: the store sets no undo manager on its root context.
    const std::shared_ptr<UndoManager>& undoManager() const { return undoManager_; }
    void setUndoManager(std::shared_ptr<UndoManager> undoManager) { undoManager_ = std::move(undoManager); }

    // The stored files that lead through links, for the monitor repositories; store thread only.
    StoredLinks& storedLinks() { return *storedLinks_; }

private:
    std::shared_ptr<Monitoring::StoreConnection> persistentStore_;
    std::unique_ptr<Dispatch::SerialWorker> storeThread_;
    std::shared_ptr<UndoManager> undoManager_;
    std::unique_ptr<StoredLinks> storedLinks_;
};

} // namespace Ledgerline
