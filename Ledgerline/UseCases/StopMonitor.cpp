#include "Ledgerline/UseCases/StopMonitor.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/EachStoredFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/File/File.h"

namespace Ledgerline {

using namespace Monitoring;

StopMonitor::StopMonitor(UnitOfWorkFactory unitsOfWork) : unitsOfWork_(std::move(unitsOfWork)) {}
StopMonitor::~StopMonitor() = default;

void StopMonitor::stopMonitors(const std::vector<FileID>& fileIDs) {
    stop(fileIDs, false);
}

void StopMonitor::stopMonitor(const FileID& fileID) {
    stop({fileID}, false);
}

void StopMonitor::stopMonitorsIfStored(const std::vector<FileID>& fileIDs) {
    stop(fileIDs, true);
}

void StopMonitor::stop(std::vector<FileID> fileIDs, bool skipMissing) {
    actOnEachStoredFile(unitsOfWork_, std::move(fileIDs), skipMissing, "paused",
                        [](CoreDataFileStore&, const FileID& fileID, const std::shared_ptr<File>& file,
                           DomainEventQueue& queue) {
                            if (!file) {
                                throw ApplicationError::generic(QStringLiteral("Could not stop monitor ") +
                                                                fileID.identifier() +
                                                                QStringLiteral(" because it wasn't found."));
                            }
                            file->pauseMonitoring(queue);
                        });
}

} // namespace Ledgerline
