#include "Watchpanel/Bootstrap/DomainBootstrapping.h"

#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/File/FileHandleDealer.h"
#include "Monitoring/Services/MonitorFile.h"
#include "Monitoring/Services/MonitorVendor.h"

namespace Watchpanel {

DomainBootstrapping::DomainBootstrapping(std::shared_ptr<Monitoring::FileHandleDealer> fileHandleDealer)
    : fileHandleDealer_(std::move(fileHandleDealer)) {}

DomainBootstrapping::~DomainBootstrapping() = default;

void DomainBootstrapping::bootstrap(const Bootstrapped&) {
    monitorVendor_ = std::make_shared<Monitoring::MonitorVendor>(
        fileHandleDealer_,
        Monitoring::manualUpdatingFileMonitors(Monitoring::DomainEventPublisher::sharedInstance()));
    monitorFile_ = std::make_shared<Monitoring::MonitorFile>(monitorVendor_);
    Ledgerline::ServiceLocator::sharedInstance()->setMonitorVendor(monitorVendor_);
}

} // namespace Watchpanel
