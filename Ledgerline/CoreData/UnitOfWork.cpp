#include "Ledgerline/CoreData/UnitOfWork.h"

#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/Util/ReportUnitOfWorkError.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Events/DomainEventPublisher.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

namespace {

QString describe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

std::shared_ptr<UnitOfWork>
UnitOfWork::create(std::shared_ptr<RootManagedObjectContext> parentManagedObjectContext,
                   std::shared_ptr<Dispatch::Executor> mainQueue,
                   std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
                   std::shared_ptr<HandlesError> fetchErrorHandler) {
    auto child = parentManagedObjectContext->newChildContext();
    return std::shared_ptr<UnitOfWork>(new UnitOfWork(std::move(parentManagedObjectContext), std::move(child),
                                                      std::move(mainQueue), std::move(eventPublisher),
                                                      std::move(fetchErrorHandler)));
}

UnitOfWork::UnitOfWork(std::shared_ptr<RootManagedObjectContext> parentManagedObjectContext,
                       std::shared_ptr<Monitoring::ManagedObjectContext> managedObjectContext,
                       std::shared_ptr<Dispatch::Executor> mainQueue,
                       std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
                       std::shared_ptr<HandlesError> fetchErrorHandler)
    : parent_(std::move(parentManagedObjectContext)), context_(std::move(managedObjectContext)),
      mainQueue_(std::move(mainQueue)), eventPublisher_(std::move(eventPublisher)),
      fetchErrorHandler_(std::move(fetchErrorHandler)),
      errorHandler_(
          reportUnitOfWorkError(mainQueue_, QStringLiteral("Unexpected error executing unit of work"),
                                QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__)) {}

UnitOfWork::~UnitOfWork() = default;

UnitOfWork& UnitOfWork::onError(ErrorCallback errorHandler) {
    setErrorHandler(std::move(errorHandler));
    return *this;
}

UnitOfWork& UnitOfWork::finally(FinalBlock finalBlock) {
    setFinalBlock(std::move(finalBlock));
    return *this;
}

UnitOfWork& UnitOfWork::when(Block block) {
    setBlock(std::move(block));
    return *this;
}

void UnitOfWork::executeNow(Block block) {
    setBlock(std::move(block));
    execute();
}

void UnitOfWork::execute() {
    Block body = block();
    if (!body) {
        return;
    }
    parent_->perform(
        [self = shared_from_this(), body = std::move(body)]() mutable { run(std::move(self), body); });
}

void UnitOfWork::executeHere(const Block& block) {
    Q_ASSERT(parent_->isStoreThread());
    if (block) {
        run(shared_from_this(), block);
    }
}

void UnitOfWork::run(std::shared_ptr<UnitOfWork> self, const Block& body) {
    std::optional<UnitOfWorkError> failure = self->runTransaction(body);
    self->stored_ = !failure;
    auto mainQueue = self->mainQueue_;
    if (failure) {
        mainQueue->post([self, failure = std::move(*failure)] {
            if (const auto& callback = self->errorHandler()) {
                callback(failure);
            }
        });
    }
    // The store thread lets go of the unit of work here, so that it ends on the main queue.
    mainQueue->post([self = std::move(self)] {
        if (const auto& finalBlock = self->finalBlock()) {
            finalBlock();
        }
    });
}

std::optional<UnitOfWorkError> UnitOfWork::runTransaction(const Block& body) {
    auto& context = *context_;
    try {
        context.beginTransaction();
    } catch (const std::exception& error) {
        return UnitOfWorkError::coreDataTransactionError(describe(error));
    }
    try {
        body(*this);
    } catch (const std::exception& error) {
        rollbackAfterFailure();
        return UnitOfWorkError::executionError(describe(error));
    } catch (...) {
        rollbackAfterFailure();
        return UnitOfWorkError::executionError(QStringLiteral("an error of an unknown kind"));
    }
    // A failure inside the body that the body did not see (a full disk, an I/O error) may have made the
    // store end the transaction already; what is left of it must not be committed as if it were whole.
    if (!context.hasTransaction() || !context.connection()->isInTransaction()) {
        rollbackAfterFailure();
        return UnitOfWorkError::coreDataTransactionError(
            QStringLiteral("the store ended the transaction after an earlier failure; nothing was saved"));
    }
    try {
        context.save();
    } catch (const std::exception& error) {
        rollbackAfterFailure();
        return UnitOfWorkError::coreDataError(describe(error));
    }
    return std::nullopt;
}

void UnitOfWork::rollbackAfterFailure() {
    try {
        context_->rollback();
    } catch (const std::exception& error) {
        spdlog::warn("rolling back a failed unit of work: {}", error.what());
    }
    // A rollback that failed leaves the connection inside the transaction; end it, so that the next unit of
    // work is not refused for a change that was never stored.
    context_->connection()->rollbackQuietly();
}

UnitOfWork& UnitOfWork::finallyPublishing(Monitoring::DomainEventQueue queue) {
    return finally([weak = weak_from_this(), queue = std::move(queue)] {
        auto self = weak.lock();
        if (self && self->stored()) {
            queue.publish(*self->eventPublisher_);
        }
    });
}

} // namespace Ledgerline
