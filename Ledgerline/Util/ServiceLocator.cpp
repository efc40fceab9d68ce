#include "Ledgerline/Util/ServiceLocator.h"

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Shared/Dispatch/MainExecutor.h"

namespace Ledgerline {

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ServiceLocator>& sharedSlot() {
    static std::shared_ptr<ServiceLocator> slot;
    return slot;
}

// Reports go to the error handler of the shared locator at the moment they are made.
void installErrorHandlerSource() {
    static std::once_flag once;
    std::call_once(once, [] { setErrorHandlerSource([] { return ServiceLocator::sharedErrorHandler(); }); });
}

} // namespace

ServiceLocator::ServiceLocator()
    : clock_(std::make_shared<Clock>()), errorHandler_(std::make_shared<ErrorHandler>()),
      mainQueue_(std::make_shared<Dispatch::MainExecutor>()) {}

ServiceLocator::~ServiceLocator() = default;

std::shared_ptr<ServiceLocator> ServiceLocator::sharedInstance() {
    installErrorHandlerSource();
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_shared<ServiceLocator>();
    }
    return slot;
}

void ServiceLocator::resetSharedInstance() {
    std::shared_ptr<ServiceLocator> old;
    std::lock_guard lock(sharedMutex());
    old.swap(sharedSlot());
}

void ServiceLocator::setSharedInstance(std::shared_ptr<ServiceLocator> locator) {
    installErrorHandlerSource();
    std::lock_guard lock(sharedMutex());
    sharedSlot().swap(locator);
}

std::shared_ptr<Clock> ServiceLocator::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

void ServiceLocator::setClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

std::shared_ptr<RootManagedObjectContext> ServiceLocator::managedObjectContext() const {
    std::lock_guard lock(mutex_);
    return managedObjectContext_;
}

void ServiceLocator::setManagedObjectContext(std::shared_ptr<RootManagedObjectContext> context) {
    std::lock_guard lock(mutex_);
    managedObjectContext_ = std::move(context);
}

UnitOfWorkFactory ServiceLocator::unitOfWorkFactory() const {
    auto root = managedObjectContext();
    if (!root) {
        programStop(
            QStringLiteral("A unit of work was requested before the file word-count store was set up."));
    }
    return UnitOfWorkFactory(std::move(root), mainQueue(), Monitoring::DomainEventPublisher::sharedInstance(),
                             errorHandler(), clock(), monitorVendor());
}

std::shared_ptr<UnitOfWork> ServiceLocator::unitOfWork() const {
    return unitOfWorkFactory().unitOfWork();
}

std::shared_ptr<Monitoring::MonitorVendor> ServiceLocator::monitorVendor() const {
    std::lock_guard lock(mutex_);
    return monitorVendor_;
}

void ServiceLocator::setMonitorVendor(std::shared_ptr<Monitoring::MonitorVendor> vendor) {
    std::lock_guard lock(mutex_);
    monitorVendor_ = std::move(vendor);
}

std::shared_ptr<Monitoring::HandlesUnmonitorableURL> ServiceLocator::unmonitorableURLHandler() const {
    std::lock_guard lock(mutex_);
    return unmonitorableURLHandler_;
}

void ServiceLocator::setUnmonitorableURLHandler(
    std::shared_ptr<Monitoring::HandlesUnmonitorableURL> handler) {
    std::lock_guard lock(mutex_);
    unmonitorableURLHandler_ = std::move(handler);
}

std::shared_ptr<ErrorHandler> ServiceLocator::errorHandler() const {
    std::lock_guard lock(mutex_);
    return errorHandler_;
}

void ServiceLocator::setErrorHandler(std::shared_ptr<ErrorHandler> handler) {
    std::lock_guard lock(mutex_);
    errorHandler_ = std::move(handler);
}

std::shared_ptr<Dispatch::Executor> ServiceLocator::mainQueue() const {
    std::lock_guard lock(mutex_);
    return mainQueue_;
}

void ServiceLocator::setMainQueue(std::shared_ptr<Dispatch::Executor> queue) {
    std::lock_guard lock(mutex_);
    mainQueue_ = std::move(queue);
}

std::shared_ptr<Clock> ServiceLocator::sharedClock() {
    return sharedInstance()->clock();
}

std::shared_ptr<UnitOfWork> ServiceLocator::sharedUnitOfWork() {
    return sharedInstance()->unitOfWork();
}

std::shared_ptr<Monitoring::MonitorVendor> ServiceLocator::sharedMonitorVendor() {
    auto vendor = sharedInstance()->monitorVendor();
    if (!vendor) {
        programStop(QStringLiteral("The monitor vendor was read before the file-monitoring module set it."));
    }
    return vendor;
}

std::shared_ptr<Monitoring::HandlesUnmonitorableURL> ServiceLocator::sharedUnmonitorableURLHandler() {
    auto handler = sharedInstance()->unmonitorableURLHandler();
    if (!handler) {
        programStop(
            QStringLiteral("The handler of unmonitorable files was read before the file-monitoring module "
                           "set it."));
    }
    return handler;
}

std::shared_ptr<ErrorHandler> ServiceLocator::sharedErrorHandler() {
    return sharedInstance()->errorHandler();
}

std::shared_ptr<UnitOfWork> unitOfWork() {
    return ServiceLocator::sharedUnitOfWork();
}

} // namespace Ledgerline
