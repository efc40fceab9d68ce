#include "Ledgerline/UseCases/StopMonitor.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/File/File.h"

#include <spdlog/spdlog.h>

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
    if (fileIDs.empty()) {
        return;
    }
    DomainEventQueue queue;
    unitsOfWork_.unitOfWork()
        ->when([fileIDs = std::move(fileIDs), skipMissing, queue](UnitOfWork& unitOfWork) mutable {
            CoreDataFileStore fileStore(unitOfWork);
            for (const auto& fileID : fileIDs) {
                auto file = fileStore.fileWithID(fileID);
                if (!file && skipMissing) {
                    spdlog::info("File {} was removed before it could be paused",
                                 fileID.identifier().toStdString());
                    continue;
                }
                if (!file) {
                    throw ApplicationError::generic(QStringLiteral("Could not stop monitor ") +
                                                    fileID.identifier() +
                                                    QStringLiteral(" because it wasn't found."));
                }
                file->pauseMonitoring(queue);
            }
        })
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
