#include "Ledgerline/UseCases/MovalBackgroundService.h"

#include "Ledgerline/UseCases/MoveMonitorToGroup.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"

namespace Ledgerline {

using namespace Monitoring;

std::shared_ptr<MovalBackgroundService>
MovalBackgroundService::create(DomainEventPublisher& eventPublisher,
                               std::shared_ptr<MoveMonitorToGroup> moveMonitorService) {
    std::shared_ptr<MovalBackgroundService> service(
        new MovalBackgroundService(std::move(moveMonitorService)));
    service->fileMonitorAddedSubscription_ = eventPublisher.subscribe<FileMonitorAdded>(
        [weak = std::weak_ptr<MovalBackgroundService>(service)](const FileMonitorAdded& event) {
            if (auto alive = weak.lock()) {
                alive->fileMonitorAdded(event.fileID());
            }
        });
    return service;
}

MovalBackgroundService::MovalBackgroundService(std::shared_ptr<MoveMonitorToGroup> moveMonitorService)
    : moveMonitorService_(std::move(moveMonitorService)) {}

MovalBackgroundService::~MovalBackgroundService() = default;

void MovalBackgroundService::schedule(const FileID& fileID, const GroupID& groupID) {
    movalSchedule_.scheduledMoving.insert_or_assign(fileID, groupID);
}

void MovalBackgroundService::fileMonitorAdded(const FileID& fileID) {
    const auto found = movalSchedule_.scheduledMoving.find(fileID);
    if (found == movalSchedule_.scheduledMoving.end()) {
        return;
    }
    const GroupID groupID = found->second;
    movalSchedule_.scheduledMoving.erase(found);
    moveMonitorService_->moveFileWithID(fileID, groupID);
}

} // namespace Ledgerline
