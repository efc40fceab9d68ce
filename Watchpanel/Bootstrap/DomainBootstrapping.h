#pragma once

#include "Watchpanel/Bootstrap/Bootstrapping.h"

#include <memory>

namespace Monitoring {
class FileHandleDealer;
class MonitorFile;
class MonitorVendor;
} // namespace Monitoring

namespace Watchpanel {

// Makes the domain's monitor vendor and monitoring service and installs the vendor in the shared service
// locator. Main thread only. Shared: the vendor is held by the service locator and the monitoring
// service too, the service by the addition use case, the file handle dealer by the vendor.
class DomainBootstrapping : public Bootstrapping {
public:
    explicit DomainBootstrapping(std::shared_ptr<Monitoring::FileHandleDealer> fileHandleDealer);
    ~DomainBootstrapping() override;

    void bootstrap(const Bootstrapped& bootstrapped) override;

    const std::shared_ptr<Monitoring::FileHandleDealer>& fileHandleDealer() const {
        return fileHandleDealer_;
    }
    const std::shared_ptr<Monitoring::MonitorVendor>& monitorVendor() const { return monitorVendor_; }
    const std::shared_ptr<Monitoring::MonitorFile>& monitorFile() const { return monitorFile_; }

private:
    std::shared_ptr<Monitoring::FileHandleDealer> fileHandleDealer_;
    std::shared_ptr<Monitoring::MonitorVendor> monitorVendor_;
    std::shared_ptr<Monitoring::MonitorFile> monitorFile_;
};

} // namespace Watchpanel
