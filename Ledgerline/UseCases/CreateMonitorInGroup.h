#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/CreateMonitorOutsideGroup.h"
#include "Monitoring/Group/GroupID.h"

namespace Ledgerline {

class MovalBackgroundService;

// Stores a picked file like CreateMonitorOutsideGroup and has it moved into the group once the add is
// stored (a second transaction, started by the moval service). Called on the main thread.
// Shared: the picker's completion that stores the picked files holds it.
class LEDGERLINE_EXPORT CreateMonitorInGroup {
public:
    CreateMonitorInGroup(UnitOfWorkFactory unitsOfWork, Monitoring::GroupID groupID,
                         std::shared_ptr<Monitoring::MonitorFile> monitoringService,
                         std::shared_ptr<MovalBackgroundService> movalService,
                         std::shared_ptr<AlertPanel> alertPanel);
    virtual ~CreateMonitorInGroup();

    const Monitoring::GroupID& groupID() const { return groupID_; }
    virtual void createMonitor(const NewMonitor& monitor);

private:
    Monitoring::GroupID groupID_;
    CreateMonitorOutsideGroup monitorCreation_;
    std::shared_ptr<MovalBackgroundService> movalService_;
};

} // namespace Ledgerline
