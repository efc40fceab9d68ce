#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/Util/ReportUnitOfWorkError.h"

#include <QString>
#include <memory>

namespace Dispatch {
class Executor;
}

namespace Monitoring {
class DomainEventPublisher;
class MonitorVendor;
} // namespace Monitoring

namespace Ledgerline {

class Clock;
class ErrorHandler;
class RootManagedObjectContext;
class UnitOfWork;

// What a use case needs to run its transactions: the store's root context, the main queue where error
// callbacks and final blocks run, the publisher of the domain events, and the error handler that hears of
// what the use case cannot handle (and the repositories' failed fetches), the clock that dates stored counts
// and the monitor vendor of the monitor repositories. The composition root makes one and gives it to
// every use case.
//
// Any thread (a value). Its collaborators are shared with every unit of work it makes, which may outlive
// the use case on the store thread; each of them is safe to use from any thread.
class LEDGERLINE_EXPORT UnitOfWorkFactory {
public:
    UnitOfWorkFactory(std::shared_ptr<RootManagedObjectContext> root,
                      std::shared_ptr<Dispatch::Executor> mainQueue,
                      std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher,
                      std::shared_ptr<ErrorHandler> errorHandler, std::shared_ptr<const Clock> clock,
                      std::shared_ptr<const Monitoring::MonitorVendor> monitorVendor);

    // A new unit of work with a child context of its own.
    [[nodiscard]] std::shared_ptr<UnitOfWork> unitOfWork() const;
    // An error callback that reports through the main queue (see reportUnitOfWorkError).
    UnitOfWorkErrorCallback reportingErrors(const QString& message, const QString& function,
                                            const QString& file, int line) const;

    const std::shared_ptr<RootManagedObjectContext>& root() const { return root_; }
    const std::shared_ptr<Dispatch::Executor>& mainQueue() const { return mainQueue_; }
    const std::shared_ptr<Monitoring::DomainEventPublisher>& eventPublisher() const {
        return eventPublisher_;
    }
    const std::shared_ptr<ErrorHandler>& errorHandler() const { return errorHandler_; }
    const std::shared_ptr<const Clock>& clock() const { return clock_; }
    // None until the domain is set up; only the monitor repositories need it.
    const std::shared_ptr<const Monitoring::MonitorVendor>& monitorVendor() const { return monitorVendor_; }

private:
    std::shared_ptr<RootManagedObjectContext> root_;
    std::shared_ptr<Dispatch::Executor> mainQueue_;
    std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher_;
    std::shared_ptr<ErrorHandler> errorHandler_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<const Monitoring::MonitorVendor> monitorVendor_;
};

} // namespace Ledgerline
