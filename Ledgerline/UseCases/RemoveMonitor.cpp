#include "Ledgerline/UseCases/RemoveMonitor.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStoreError.h"
#include "Monitoring/Services/MonitorRemoval.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

namespace {

void removeTranslatingErrors(MonitorRemoval& removal, const FileID& fileID, DomainEventQueue& queue) {
    try {
        removal.removeMonitor(fileID, queue);
    } catch (const FileStoreError& error) {
        if (error.code() == FileStoreError::Code::fileNotFound) {
            throw ApplicationError::generic(QStringLiteral("Tried to remove file ") + fileID.identifier() +
                                            QStringLiteral(" but couldn't find it."));
        }
        throw ApplicationError::programmersFault(QStringLiteral("Unexpected FileStoreError"));
    } catch (const std::exception& error) {
        throw ApplicationError::programmersFault(QStringLiteral("Unexpected generic error: ") +
                                                 QString::fromUtf8(error.what()));
    }
}

} // namespace

RemoveMonitor::RemoveMonitor(UnitOfWorkFactory unitsOfWork) : unitsOfWork_(std::move(unitsOfWork)) {}
RemoveMonitor::~RemoveMonitor() = default;

void RemoveMonitor::removeMonitors(const std::vector<FileID>& fileIDs) {
    remove(fileIDs, false, QStringLiteral("Could not remove multiple monitors"),
           QString::fromUtf8(Q_FUNC_INFO));
}

void RemoveMonitor::removeMonitor(const FileID& fileID) {
    remove({fileID}, false, QStringLiteral("Could not remove monitor"), QString::fromUtf8(Q_FUNC_INFO));
}

void RemoveMonitor::removeMonitorsIfStored(const std::vector<FileID>& fileIDs) {
    remove(fileIDs, true, QStringLiteral("Could not remove monitor"), QString::fromUtf8(Q_FUNC_INFO));
}

void RemoveMonitor::remove(std::vector<FileID> fileIDs, bool skipMissing, const QString& message,
                           const QString& function) {
    if (fileIDs.empty()) {
        return;
    }
    DomainEventQueue queue;
    unitsOfWork_.unitOfWork()
        ->when([fileIDs = std::move(fileIDs), skipMissing, queue](UnitOfWork& unitOfWork) mutable {
            CoreDataFileStore fileStore(unitOfWork);
            MonitorRemoval removal(fileStore);
            for (const auto& fileID : fileIDs) {
                if (skipMissing && !fileStore.fileWithID(fileID)) {
                    spdlog::info("File {} was removed already", fileID.identifier().toStdString());
                    continue;
                }
                removeTranslatingErrors(removal, fileID, queue);
            }
        })
        .onError(unitsOfWork_.reportingErrors(message, function, QStringLiteral(__FILE__), __LINE__))
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
