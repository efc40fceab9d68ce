#include "Ledgerline/UseCases/AdditionEventHandler.h"

#include "Ledgerline/UseCases/CreateGroup.h"
#include "Ledgerline/UseCases/CreateMonitorInGroup.h"
#include "Ledgerline/UseCases/CreateMonitorOutsideGroup.h"
#include "Ledgerline/UseCases/MovalBackgroundService.h"

namespace Ledgerline {

using namespace Monitoring;

AdditionEventHandler::AdditionEventHandler(UnitOfWorkFactory unitsOfWork,
                                           std::shared_ptr<MonitorFile> monitoringService,
                                           std::shared_ptr<MoveMonitorToGroup> moveMonitorService,
                                           std::shared_ptr<AddMonitor> addMonitor,
                                           std::shared_ptr<GroupTitleForm> groupTitleForm,
                                           std::shared_ptr<AlertPanel> alertPanel)
    : unitsOfWork_(std::move(unitsOfWork)), monitoringService_(std::move(monitoringService)),
      moveMonitorService_(std::move(moveMonitorService)), addMonitor_(std::move(addMonitor)),
      groupTitleForm_(std::move(groupTitleForm)), alertPanel_(std::move(alertPanel)) {}

AdditionEventHandler::~AdditionEventHandler() = default;

std::shared_ptr<MovalBackgroundService> AdditionEventHandler::movalBackgroundService() {
    if (!movalBackgroundService_) {
        movalBackgroundService_ =
            MovalBackgroundService::create(*unitsOfWork_.eventPublisher(), moveMonitorService_);
    }
    return movalBackgroundService_;
}

void AdditionEventHandler::addGroup(QObject* window) {
    createGroup(window)->create();
}

std::unique_ptr<CreateGroup> AdditionEventHandler::createGroup(QObject* window) {
    return std::make_unique<CreateGroup>(unitsOfWork_, window, groupTitleForm_);
}

void AdditionEventHandler::addMonitor(AddMonitor::Creation creation) {
    addMonitor_->addMonitorUsing(std::move(creation));
}

std::shared_ptr<CreateMonitorOutsideGroup> AdditionEventHandler::createMonitorOutsideGroup() {
    return std::make_shared<CreateMonitorOutsideGroup>(unitsOfWork_, monitoringService_, alertPanel_);
}

std::shared_ptr<CreateMonitorInGroup> AdditionEventHandler::createMonitorInGroup(const GroupID& groupID) {
    return std::make_shared<CreateMonitorInGroup>(unitsOfWork_, groupID, monitoringService_,
                                                  movalBackgroundService(), alertPanel_);
}

} // namespace Ledgerline
