#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/Util/Clock.h"
#include "Ledgerline/Util/ErrorHandler.h"
#include "Shared/Dispatch/Executor.h"

#include <memory>
#include <mutex>

namespace Monitoring {
class MonitorVendor;
class HandlesUnmonitorableURL;
} // namespace Monitoring

namespace Ledgerline {

class RootManagedObjectContext;
class UnitOfWork;
class UnitOfWorkFactory;

// The library's registry of the services that its use cases, repositories and reports cannot receive
// through constructors. The window module fills the shared locator once at bootstrap; units of work are
// made from it.
//
// Members may be read from any thread (units of work read them on the store thread); each is read and
// replaced whole under the locator's lock.
// Shared: the shared locator is held by its slot and by whoever took it, for as long as they use it.
class LEDGERLINE_EXPORT ServiceLocator {
public:
    // A locator with a new Clock, a new ErrorHandler and the Qt main loop as main queue, and without root
    // context, monitor vendor or handler of unmonitorable files.
    ServiceLocator();
    virtual ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // The shared locator, made with the values of a new one when there is none.
    static std::shared_ptr<ServiceLocator> sharedInstance();
    // Forgets the shared locator; the next sharedInstance() makes a fresh one.
    static void resetSharedInstance();
    static void setSharedInstance(std::shared_ptr<ServiceLocator> locator);

    virtual std::shared_ptr<Clock> clock() const;
    virtual void setClock(std::shared_ptr<Clock> clock);

    virtual std::shared_ptr<RootManagedObjectContext> managedObjectContext() const;
    virtual void setManagedObjectContext(std::shared_ptr<RootManagedObjectContext> context);

    // What the use cases are given to run their transactions: this locator's root context, main queue,
    // error handler, clock and monitor vendor, and the shared publisher of domain events. Without a root
    // context the program stops: the store was never set up.
    virtual UnitOfWorkFactory unitOfWorkFactory() const;
    // A new unit of work of that factory, with a child context of its own.
    virtual std::shared_ptr<UnitOfWork> unitOfWork() const;

    virtual std::shared_ptr<Monitoring::MonitorVendor> monitorVendor() const;
    virtual void setMonitorVendor(std::shared_ptr<Monitoring::MonitorVendor> vendor);

    virtual std::shared_ptr<Monitoring::HandlesUnmonitorableURL> unmonitorableURLHandler() const;
    virtual void setUnmonitorableURLHandler(std::shared_ptr<Monitoring::HandlesUnmonitorableURL> handler);

    virtual std::shared_ptr<ErrorHandler> errorHandler() const;
    virtual void setErrorHandler(std::shared_ptr<ErrorHandler> handler);

    // Where error callbacks, final blocks and unit-of-work reports run.
    virtual std::shared_ptr<Dispatch::Executor> mainQueue() const;
    virtual void setMainQueue(std::shared_ptr<Dispatch::Executor> queue);

    // The members of the shared locator. The monitor vendor and the handler of unmonitorable files stop
    // the program while unset (the module's bootstrap is missing).
    static std::shared_ptr<Clock> sharedClock();
    static std::shared_ptr<UnitOfWork> sharedUnitOfWork();
    static std::shared_ptr<Monitoring::MonitorVendor> sharedMonitorVendor();
    static std::shared_ptr<Monitoring::HandlesUnmonitorableURL> sharedUnmonitorableURLHandler();
    static std::shared_ptr<ErrorHandler> sharedErrorHandler();

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<RootManagedObjectContext> managedObjectContext_;
    std::shared_ptr<Monitoring::MonitorVendor> monitorVendor_;
    std::shared_ptr<Monitoring::HandlesUnmonitorableURL> unmonitorableURLHandler_;
    std::shared_ptr<ErrorHandler> errorHandler_;
    std::shared_ptr<Dispatch::Executor> mainQueue_;
};

// A new unit of work from the shared locator; every transaction of the library and of the window module
// starts here.
LEDGERLINE_EXPORT std::shared_ptr<UnitOfWork> unitOfWork();

} // namespace Ledgerline
