#include "Ledgerline/UseCases/RemoveMonitor.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/EachStoredFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStoreError.h"
#include "Monitoring/Services/MonitorRemoval.h"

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
    actOnEachStoredFile(
        unitsOfWork_, std::move(fileIDs), skipMissing, "removed",
        [](CoreDataFileStore& fileStore, const FileID& fileID, const std::shared_ptr<File>&,
           DomainEventQueue& queue) {
            MonitorRemoval removal(fileStore);
            removeTranslatingErrors(removal, fileID, queue);
        },
        unitsOfWork_.reportingErrors(message, function, QStringLiteral(__FILE__), __LINE__));
}

} // namespace Ledgerline
