#pragma once

#include "Ledgerline/CoreData/UnitOfWorkError.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventQueue.h"
#include "Shared/Dispatch/Executor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Monitoring {
class DomainEventPublisher;
class ManagedObjectContext;
} // namespace Monitoring

namespace Ledgerline {

class HandlesError;
class RootManagedObjectContext;

// One transaction of the file word-count store.
//
// Configured by chaining (when, onError, finally) and started with execute(), which returns at once. On
// the store thread the body runs inside a transaction of the child context; a body that throws is rolled
// back. Otherwise the transaction must still be whole (the store may have ended it after a failure that
// the body did not see) and is then committed; a commit that fails is rolled back, so the next unit of
// work starts clean. Then, on the main queue and in this order: the error callback with the failure (if
// any), and the final block, which therefore runs strictly after the transaction has ended.
class LEDGERLINE_EXPORT UnitOfWork : public std::enable_shared_from_this<UnitOfWork> {
public:
    using Block = std::function<void(UnitOfWork&)>;
    using ErrorCallback = std::function<void(const UnitOfWorkError&)>;
    using FinalBlock = std::function<void()>;

    // A unit of work with a new child context of the root; the error callback reports failures to the
    // installed error handler as "Unexpected error executing unit of work". Shared: the task it gives the
    // store thread holds it until its final block has run on the main queue.
    [[nodiscard]] static std::shared_ptr<UnitOfWork>
    create(std::shared_ptr<RootManagedObjectContext> parentManagedObjectContext,
           std::shared_ptr<Dispatch::Executor> mainQueue,
           std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
           std::shared_ptr<HandlesError> fetchErrorHandler);
    virtual ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    const std::shared_ptr<RootManagedObjectContext>& parentManagedObjectContext() const { return parent_; }
    // The child context: every repository of the transaction is built on it, inside the body.
    const std::shared_ptr<Monitoring::ManagedObjectContext>& managedObjectContext() const { return context_; }
    // Hears of the failed fetches of the repositories built on this unit of work.
    const std::shared_ptr<HandlesError>& fetchErrorHandler() const { return fetchErrorHandler_; }

    virtual const ErrorCallback& errorHandler() const { return errorHandler_; }
    virtual void setErrorHandler(ErrorCallback errorHandler) { errorHandler_ = std::move(errorHandler); }
    virtual UnitOfWork& onError(ErrorCallback errorHandler);

    virtual const FinalBlock& finalBlock() const { return finalBlock_; }
    virtual void setFinalBlock(FinalBlock finalBlock) { finalBlock_ = std::move(finalBlock); }
    virtual UnitOfWork& finally(FinalBlock finalBlock);

    virtual const Block& block() const { return block_; }
    virtual void setBlock(Block block) { block_ = std::move(block); }
    virtual UnitOfWork& when(Block block);

    // Sets the body and starts; returns before the body has run.
    virtual void executeNow(Block block);
    // Starts the transaction with the current body and returns at once; without a body nothing happens,
    // not even the final block.
    virtual void execute();
    // Runs the transaction with the body now, on the calling thread, which must be the store thread: for a
    // task there that found it has work to store. The body is not kept (it may refer to the task's own
    // values); everything else is as with executeNow().
    void executeHere(const Block& block);

    // Makes the final block publish the queue's events through the event publisher, but only when the
    // transaction was stored: subscribers never hear of changes that were rolled back.
    UnitOfWork& finallyPublishing(Monitoring::DomainEventQueue queue);

    // True once a start of this unit of work has committed; read it from the final block.
    bool stored() const { return stored_.load(); }

protected:
    UnitOfWork(std::shared_ptr<RootManagedObjectContext> parentManagedObjectContext,
               std::shared_ptr<Monitoring::ManagedObjectContext> managedObjectContext,
               std::shared_ptr<Dispatch::Executor> mainQueue,
               std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
               std::shared_ptr<HandlesError> fetchErrorHandler);

private:
    // On the store thread: the transaction, then the error callback and the final block posted.
    static void run(std::shared_ptr<UnitOfWork> self, const Block& body);
    // On the store thread: the body, the checks and the commit; answers the failure, if any.
    std::optional<UnitOfWorkError> runTransaction(const Block& body);
    void rollbackAfterFailure();

    std::shared_ptr<RootManagedObjectContext> parent_;
    std::shared_ptr<Monitoring::ManagedObjectContext> context_;
    std::shared_ptr<Dispatch::Executor> mainQueue_;
    std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher_;
    std::shared_ptr<HandlesError> fetchErrorHandler_;
    ErrorCallback errorHandler_;
    FinalBlock finalBlock_;
    Block block_;
    std::atomic<bool> stored_ = false;
};

} // namespace Ledgerline
