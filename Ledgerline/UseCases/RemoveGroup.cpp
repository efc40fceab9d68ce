#include "Ledgerline/UseCases/RemoveGroup.h"

#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/Group/GroupRepositoryError.h"
#include "Monitoring/Services/GroupRemoval.h"

namespace Ledgerline {

using namespace Monitoring;

namespace {

void removeTranslatingErrors(GroupRemoval& removal, const GroupID& groupID, DomainEventQueue& queue) {
    try {
        removal.removeGroup(groupID, queue);
    } catch (const GroupRepositoryError& error) {
        if (error.code() == GroupRepositoryError::Code::groupNotFound) {
            throw ApplicationError::generic(QStringLiteral("Tried to remove not found group ") +
                                            groupID.identifier());
        }
        throw ApplicationError::programmersFault(QStringLiteral("Unexpected GroupRepositoryError"));
    } catch (const std::exception& error) {
        throw ApplicationError::programmersFault(QStringLiteral("Unexpected generic error ") +
                                                 QString::fromUtf8(error.what()));
    }
}

} // namespace

RemoveGroup::RemoveGroup(UnitOfWorkFactory unitsOfWork) : unitsOfWork_(std::move(unitsOfWork)) {}
RemoveGroup::~RemoveGroup() = default;

void RemoveGroup::removeGroups(const std::vector<GroupID>& groupIDs) {
    if (groupIDs.empty()) {
        return;
    }
    DomainEventQueue queue;
    unitsOfWork_.unitOfWork()
        ->when([groupIDs, queue](UnitOfWork& unitOfWork) mutable {
            CoreDataGroupRepository groups(unitOfWork);
            GroupRemoval removal(groups);
            for (const auto& groupID : groupIDs) {
                removeTranslatingErrors(removal, groupID, queue);
            }
        })
        .onError(unitsOfWork_.reportingErrors(QStringLiteral("Could not remove groups"),
                                              QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__),
                                              __LINE__))
        .finallyPublishing(queue)
        .execute();
}

} // namespace Ledgerline
