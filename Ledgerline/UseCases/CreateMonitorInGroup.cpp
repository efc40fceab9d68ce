#include "Ledgerline/UseCases/CreateMonitorInGroup.h"

#include "Ledgerline/UseCases/MovalBackgroundService.h"

namespace Ledgerline {

using namespace Monitoring;

CreateMonitorInGroup::CreateMonitorInGroup(UnitOfWorkFactory unitsOfWork, GroupID groupID,
                                           std::shared_ptr<MonitorFile> monitoringService,
                                           std::shared_ptr<MovalBackgroundService> movalService,
                                           std::shared_ptr<AlertPanel> alertPanel)
    : groupID_(std::move(groupID)),
      monitorCreation_(std::move(unitsOfWork), std::move(monitoringService), std::move(alertPanel)),
      movalService_(std::move(movalService)) {}

CreateMonitorInGroup::~CreateMonitorInGroup() = default;

void CreateMonitorInGroup::createMonitor(const NewMonitor& monitor) {
    movalService_->schedule(monitor.fileID(), groupID_);
    monitorCreation_.storeUngroupedMonitor(monitor.fileURL(), monitor.fileID());
}

} // namespace Ledgerline
