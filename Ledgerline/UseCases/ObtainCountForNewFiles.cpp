#include "Ledgerline/UseCases/ObtainCountForNewFiles.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"

namespace Ledgerline {

using namespace Monitoring;

std::shared_ptr<ObtainCountForNewFiles> ObtainCountForNewFiles::create() {
    std::shared_ptr<ObtainCountForNewFiles> handler(new ObtainCountForNewFiles());
    handler->newMonitorSubscription_ = DomainEventPublisher::sharedInstance()->subscribe<FileMonitorAdded>(
        [weak = std::weak_ptr<ObtainCountForNewFiles>(handler)](const FileMonitorAdded& event) {
            if (auto alive = weak.lock()) {
                alive->fileMonitorAdded(event.fileID());
            }
        });
    return handler;
}

ObtainCountForNewFiles::ObtainCountForNewFiles() = default;
ObtainCountForNewFiles::~ObtainCountForNewFiles() = default;

void ObtainCountForNewFiles::fileMonitorAdded(const FileID& fileID) {
    DomainEventPublisher::sharedInstance()->publish(FileContentsChanged(fileID));
}

} // namespace Ledgerline
