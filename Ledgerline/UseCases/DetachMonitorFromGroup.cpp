#include "Ledgerline/UseCases/DetachMonitorFromGroup.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ReportUnitOfWorkError.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/File.h"

namespace Ledgerline {

using namespace Monitoring;

DetachMonitorFromGroup::DetachMonitorFromGroup() = default;
DetachMonitorFromGroup::~DetachMonitorFromGroup() = default;

void DetachMonitorFromGroup::detachFileFromGroup(const FileID& fileID) {
    DomainEventQueue queue;
    unitOfWork()
        ->when([fileID, queue](UnitOfWork& unitOfWork) mutable {
            auto file = CoreDataFileStore(unitOfWork).fileWithID(fileID);
            if (!file) {
                ServiceLocator::sharedErrorHandler()->handle(
                    QStringLiteral("Could not detach file ") + fileID.identifier() +
                        QStringLiteral(" from group because it wasn't found."),
                    QStringLiteral("detachFileFromGroup(fileID:domainEventQueue:unitOfWork:)"),
                    QStringLiteral(__FILE__), __LINE__);
                return;
            }
            file->detachFromGroup(queue);
        })
        .onError(reportUnitOfWorkError(QStringLiteral("Could not detach file ") + fileID.identifier() +
                                           QStringLiteral(" from its group"),
                                       QStringLiteral("detachFileFromGroup(fileID:)"),
                                       QStringLiteral(__FILE__), __LINE__))
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
