#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/AddMonitor.h"
#include "Monitoring/Group/GroupID.h"

#include <memory>

class QObject;

namespace Monitoring {
class MonitorFile;
}

namespace Ledgerline {

class AlertPanel;
class CreateGroup;
class CreateMonitorInGroup;
class CreateMonitorOutsideGroup;
class GroupTitleForm;
class MovalBackgroundService;
class MoveMonitorToGroup;

// Where the file-monitoring window starts every addition: a new group, files picked into no group or into
// a group. Main thread only.
// Shared: the window's handlers hold it, as long as the window; the creation use cases it answers are
// shared with the picker's completions that use them.
class LEDGERLINE_EXPORT AdditionEventHandler {
public:
    AdditionEventHandler(UnitOfWorkFactory unitsOfWork,
                         std::shared_ptr<Monitoring::MonitorFile> monitoringService,
                         std::shared_ptr<MoveMonitorToGroup> moveMonitorService,
                         std::shared_ptr<AddMonitor> addMonitor,
                         std::shared_ptr<GroupTitleForm> groupTitleForm,
                         std::shared_ptr<AlertPanel> alertPanel);
    virtual ~AdditionEventHandler();

    // The one moval service of this handler, made on first use.
    virtual std::shared_ptr<MovalBackgroundService> movalBackgroundService();

    // Asks for a title in a sheet on the window and stores the new group.
    virtual void addGroup(QObject* window);
    virtual std::unique_ptr<CreateGroup> createGroup(QObject* window);
    // Opens the file picker; each picked file goes to `creation`, e.g. the createMonitor of one of the two
    // use cases below.
    virtual void addMonitor(AddMonitor::Creation creation);
    virtual std::shared_ptr<CreateMonitorOutsideGroup> createMonitorOutsideGroup();
    virtual std::shared_ptr<CreateMonitorInGroup> createMonitorInGroup(const Monitoring::GroupID& groupID);

private:
    UnitOfWorkFactory unitsOfWork_;
    // Each shared with the use cases this handler makes, which keep them while their work runs.
    std::shared_ptr<Monitoring::MonitorFile> monitoringService_;
    std::shared_ptr<MoveMonitorToGroup> moveMonitorService_;
    std::shared_ptr<AddMonitor> addMonitor_;
    std::shared_ptr<GroupTitleForm> groupTitleForm_;
    std::shared_ptr<AlertPanel> alertPanel_;
    std::shared_ptr<MovalBackgroundService> movalBackgroundService_;
};

} // namespace Ledgerline
