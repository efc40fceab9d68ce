#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/NewMonitor.h"

#include <memory>

namespace Monitoring {
class MonitorFile;
}

namespace Ledgerline {

class AlertPanel;

// Stores a picked file as an ungrouped monitor in one unit of work and publishes "File Monitor Added".
// A file that is monitored already is stored again never: the check runs inside the transaction that
// would add it, so two quick adds of one file give one monitor and one "already monitored" alert. Called
// on the main thread; returns at once.
// Shared: the picker's completion that stores the picked files holds it.
class LEDGERLINE_EXPORT CreateMonitorOutsideGroup {
public:
    CreateMonitorOutsideGroup(UnitOfWorkFactory unitsOfWork,
                              std::shared_ptr<Monitoring::MonitorFile> monitoringService,
                              std::shared_ptr<AlertPanel> alertPanel);
    virtual ~CreateMonitorOutsideGroup();

    virtual void createMonitor(const NewMonitor& monitor);
    virtual void storeUngroupedMonitor(const Monitoring::LocalURL& url, const Monitoring::FileID& fileID);

    // The name the "already monitored" alert shows for a file: its name, else its path.
    static QString fileExistsAlertName(const Monitoring::LocalURL& url);

private:
    UnitOfWorkFactory unitsOfWork_;
    // Both shared with the unit of work's body and its alert, which may run after this use case is gone.
    std::shared_ptr<Monitoring::MonitorFile> monitoringService_;
    std::shared_ptr<AlertPanel> alertPanel_;
};

} // namespace Ledgerline
