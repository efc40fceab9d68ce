#include "Ledgerline/UseCases/MoveMonitorToGroup.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ErrorHandler.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"

namespace Ledgerline {

using namespace Monitoring;

MoveMonitorToGroup::MoveMonitorToGroup(UnitOfWorkFactory unitsOfWork)
    : unitsOfWork_(std::move(unitsOfWork)) {}
MoveMonitorToGroup::~MoveMonitorToGroup() = default;

void MoveMonitorToGroup::moveFileWithID(const FileID& fileID, const GroupID& groupID) {
    DomainEventQueue queue;
    unitsOfWork_.unitOfWork()
        ->when([fileID, groupID, queue, errorHandler = unitsOfWork_.errorHandler(),
                function = QString::fromUtf8(Q_FUNC_INFO)](UnitOfWork& unitOfWork) mutable {
            auto file = CoreDataFileStore(unitOfWork).fileWithID(fileID);
            if (!file) {
                errorHandler->handle(QStringLiteral("Could not move file ") + fileID.identifier() +
                                         QStringLiteral(" to a group because the file wasn't found."),
                                     function, QStringLiteral(__FILE__), __LINE__);
                return;
            }
            auto group = CoreDataGroupRepository(unitOfWork).groupWithID(groupID);
            if (!group) {
                errorHandler->handle(QStringLiteral("Could not move file ") + fileID.identifier() +
                                         QStringLiteral(" to group ") + groupID.identifier() +
                                         QStringLiteral(" because the group wasn't found."),
                                     function, QStringLiteral(__FILE__), __LINE__);
                return;
            }
            file->moveToGroup(*group, queue);
        })
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
