#include "Ledgerline/CoreData/RootManagedObjectContext.h"

#include "Ledgerline/CoreData/StoredLinks.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Shared/Dispatch/SerialWorker.h"

#include <thread>

namespace Ledgerline {

RootManagedObjectContext::RootManagedObjectContext(
    std::shared_ptr<Monitoring::StoreConnection> persistentStore)
    : persistentStore_(std::move(persistentStore)), storeThread_(std::make_unique<Dispatch::SerialWorker>()),
      storedLinks_(std::make_unique<StoredLinks>()) {}

RootManagedObjectContext::~RootManagedObjectContext() {
    if (storeThread_->isCurrent()) {
        // The last owner was a task of the store thread, which cannot wait for itself to end: another
        // thread waits for it, then closes the store.
        std::thread([storeThread = std::move(storeThread_), store = std::move(persistentStore_)]() mutable {
            storeThread.reset();
            store.reset();
        }).detach();
        return;
    }
    storeThread_.reset();
}

std::shared_ptr<Monitoring::ManagedObjectContext> RootManagedObjectContext::newChildContext() const {
    return Monitoring::ManagedObjectContext::create(persistentStore_);
}

void RootManagedObjectContext::perform(Task task) {
    storeThread_->post(std::move(task));
}

bool RootManagedObjectContext::isStoreThread() const {
    return storeThread_->isCurrent();
}

void RootManagedObjectContext::waitUntilIdle() {
    storeThread_->waitUntilIdle();
}

} // namespace Ledgerline
