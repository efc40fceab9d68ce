#include "Ledgerline/CoreData/UnitOfWorkFactory.h"

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Platform/Diagnostics/ProgramStop.h"

namespace Ledgerline {

UnitOfWorkFactory::UnitOfWorkFactory(std::shared_ptr<RootManagedObjectContext> root,
                                     std::shared_ptr<Dispatch::Executor> mainQueue,
                                     std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
                                     std::shared_ptr<ErrorHandler> errorHandler)
    : root_(std::move(root)), mainQueue_(std::move(mainQueue)), eventPublisher_(std::move(eventPublisher)),
      errorHandler_(std::move(errorHandler)) {
    if (!root_ || !mainQueue_ || !eventPublisher_ || !errorHandler_) {
        programStop(QStringLiteral("The units of work were given no store, main queue, event publisher or "
                                   "error handler: the file word-count store was not set up."));
    }
}

std::shared_ptr<UnitOfWork> UnitOfWorkFactory::unitOfWork() const {
    return UnitOfWork::create(root_, mainQueue_, eventPublisher_);
}

UnitOfWorkErrorCallback UnitOfWorkFactory::reportingErrors(const QString& message, const QString& function,
                                                           const QString& file, int line) const {
    return reportUnitOfWorkError(mainQueue_, message, function, file, line);
}

} // namespace Ledgerline
