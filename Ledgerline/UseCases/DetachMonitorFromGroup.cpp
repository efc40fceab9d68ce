#include "Ledgerline/UseCases/DetachMonitorFromGroup.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ErrorHandler.h"
#include "Monitoring/File/File.h"

namespace Ledgerline {

using namespace Monitoring;

DetachMonitorFromGroup::DetachMonitorFromGroup(UnitOfWorkFactory unitsOfWork)
    : unitsOfWork_(std::move(unitsOfWork)) {}
DetachMonitorFromGroup::~DetachMonitorFromGroup() = default;

void DetachMonitorFromGroup::detachFileFromGroup(const FileID& fileID) {
    DomainEventQueue queue;
    unitsOfWork_.unitOfWork()
        ->when([fileID, queue, errorHandler = unitsOfWork_.errorHandler(),
                function = QString::fromUtf8(Q_FUNC_INFO)](UnitOfWork& unitOfWork) mutable {
            auto file = CoreDataFileStore(unitOfWork).fileWithID(fileID);
            if (!file) {
                errorHandler->handle(QStringLiteral("Could not detach file ") + fileID.identifier() +
                                         QStringLiteral(" from group because it wasn't found."),
                                     function, QStringLiteral(__FILE__), __LINE__);
                return;
            }
            file->detachFromGroup(queue);
        })
        .onError(unitsOfWork_.reportingErrors(QStringLiteral("Could not detach file ") + fileID.identifier() +
                                                  QStringLiteral(" from its group"),
                                              QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__),
                                              __LINE__))
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
