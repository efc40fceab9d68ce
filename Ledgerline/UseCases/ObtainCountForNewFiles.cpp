#include "Ledgerline/UseCases/ObtainCountForNewFiles.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"

namespace Ledgerline {

using namespace Monitoring;

std::shared_ptr<ObtainCountForNewFiles>
ObtainCountForNewFiles::create(std::shared_ptr<DomainEventPublisher> eventPublisher) {
    std::shared_ptr<ObtainCountForNewFiles> handler(new ObtainCountForNewFiles(std::move(eventPublisher)));
    handler->newMonitorSubscription_ = handler->eventPublisher_->subscribe<FileMonitorAdded>(
        [weak = std::weak_ptr<ObtainCountForNewFiles>(handler)](const FileMonitorAdded& event) {
            if (auto alive = weak.lock()) {
                alive->fileMonitorAdded(event.fileID());
            }
        });
    return handler;
}

ObtainCountForNewFiles::ObtainCountForNewFiles(std::shared_ptr<DomainEventPublisher> eventPublisher)
    : eventPublisher_(std::move(eventPublisher)) {}
ObtainCountForNewFiles::~ObtainCountForNewFiles() = default;

void ObtainCountForNewFiles::fileMonitorAdded(const FileID& fileID) {
    eventPublisher_->publish(FileContentsChanged(fileID));
}

} // namespace Ledgerline
