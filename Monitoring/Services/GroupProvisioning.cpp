#include "GroupProvisioning.h"

#include "Monitoring/Events/GroupEvent.h"
#include "Monitoring/Group/GroupRepositoryError.h"
#include "Monitoring/Services/GroupProvisioningError.h"

namespace Monitoring {

GroupProvisioning::GroupProvisioning(GroupRepository& groupRepository) : groupRepository_(groupRepository) {}

GroupProvisioning::~GroupProvisioning() = default;

void GroupProvisioning::createGroup(const GroupID& groupID, const QString& title,
                                    DomainEventQueue& domainEventQueue) {
    try {
        groupRepository_.addGroup(NewGroup(groupID, title));
    } catch (const GroupRepositoryError& error) {
        throw GroupProvisioningError::couldNotAddGroup(error);
    }
    domainEventQueue.enqueue(GroupAdded(groupID));
}

} // namespace Monitoring
