#include "Ledgerline/UseCases/FileMissingHandler.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/FileMissingAlert.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/File/File.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

std::shared_ptr<FileMissingHandler> FileMissingHandler::create(UnitOfWorkFactory unitsOfWork,
                                                               Action removeMonitor, Action archiveMonitor,
                                                               std::shared_ptr<AlertPanel> alertPanel) {
    auto publisher = unitsOfWork.eventPublisher();
    std::shared_ptr<FileMissingHandler> handler(new FileMissingHandler(
        std::move(unitsOfWork), std::move(removeMonitor), std::move(archiveMonitor), std::move(alertPanel)));
    const std::weak_ptr<FileMissingHandler> weak = handler;
    handler->fileMonitorMissingSubscription_ =
        publisher->subscribe<FileMonitorMissing>([weak](const FileMonitorMissing& event) {
            if (auto alive = weak.lock()) {
                alive->fileMonitorMissing(event.missingURL());
            }
        });
    handler->fileContentsChangedSubscription_ =
        publisher->subscribe<FileContentsChanged>([weak](const FileContentsChanged& event) {
            if (auto alive = weak.lock()) {
                alive->fileFound(event.fileID());
            }
        });
    return handler;
}

FileMissingHandler::FileMissingHandler(UnitOfWorkFactory unitsOfWork, Action removeMonitor,
                                       Action archiveMonitor, std::shared_ptr<AlertPanel> alertPanel)
    : unitsOfWork_(std::move(unitsOfWork)), removeMonitor_(std::move(removeMonitor)),
      archiveMonitor_(std::move(archiveMonitor)), alertPanel_(std::move(alertPanel)) {}

FileMissingHandler::~FileMissingHandler() = default;

std::unique_ptr<FileMissingAlert> FileMissingHandler::fileMissingAlert(const QString& path) {
    return std::make_unique<FileMissingAlert>(path, alertPanel_);
}

void FileMissingHandler::fileFound(const FileID& fileID) {
    alerted_.erase(fileID);
}

void FileMissingHandler::fileMonitorMissing(const MissingURLInfo& info) {
    const FileID fileID = info.fileID();
    if (!alerted_.insert(fileID).second) {
        spdlog::info("File {} is still missing; the user was asked about it already",
                     fileID.identifier().toStdString());
        return;
    }
    // Written by the body on the store thread, read by the final block strictly afterwards.
    auto lastKnownPath = std::make_shared<std::optional<QString>>();
    unitsOfWork_.unitOfWork()
        ->when([fileID, lastKnownPath](UnitOfWork& unitOfWork) {
            auto file = CoreDataFileStore(unitOfWork).fileWithID(fileID);
            if (!file) {
                programmerError(QStringLiteral("Missing file ") + fileID.identifier() +
                                    QStringLiteral(" not found in store"),
                                QStringLiteral("fileMonitorMissing(_:)"), QStringLiteral(__FILE__), __LINE__);
                return;
            }
            *lastKnownPath = file->lastKnownPath();
        })
        .finally([weak = weak_from_this(), fileID, lastKnownPath] {
            auto self = weak.lock();
            if (!self || !*lastKnownPath) {
                return;
            }
            const auto action = self->fileMissingAlert(**lastKnownPath)->showAlert();
            if (action == FileMissingAlert::Action::deleteData) {
                self->removeMonitor_(fileID);
            } else {
                self->archiveMonitor_(fileID);
            }
        })
        .execute();
}

} // namespace Ledgerline
