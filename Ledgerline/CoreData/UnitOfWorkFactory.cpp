#include "Ledgerline/CoreData/UnitOfWorkFactory.h"

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ErrorHandler.h"
#include "Platform/Diagnostics/ProgramStop.h"

namespace Ledgerline {

UnitOfWorkFactory::UnitOfWorkFactory(std::shared_ptr<RootManagedObjectContext> root,
                                     std::shared_ptr<Dispatch::Executor> mainQueue,
                                     std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
                                     std::shared_ptr<ErrorHandler> errorHandler,
                                     std::shared_ptr<const Clock> clock,
                                     std::shared_ptr<const Monitoring::MonitorVendor> monitorVendor)
    : root_(std::move(root)), mainQueue_(std::move(mainQueue)), eventPublisher_(std::move(eventPublisher)),
      errorHandler_(std::move(errorHandler)), clock_(std::move(clock)),
      monitorVendor_(std::move(monitorVendor)) {
    if (!root_ || !mainQueue_ || !eventPublisher_ || !errorHandler_ || !clock_) {
        programStop(QStringLiteral("The units of work were given no store, main queue, event publisher, "
                                   "error handler or clock: the file word-count store was not set up."));
    }
}

std::shared_ptr<UnitOfWork> UnitOfWorkFactory::unitOfWork() const {
    return UnitOfWork::create(root_, mainQueue_, eventPublisher_, errorHandler_);
}

UnitOfWorkErrorCallback UnitOfWorkFactory::reportingErrors(const QString& message, const QString& function,
                                                           const QString& file, int line) const {
    return reportUnitOfWorkError(mainQueue_, message, function, file, line);
}

} // namespace Ledgerline
