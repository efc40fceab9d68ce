#include "GroupRemoval.h"

#include "Monitoring/Events/GroupEvent.h"

namespace Monitoring {

GroupRemoval::GroupRemoval(GroupRepository& groupRepository) : groupRepository_(groupRepository) {}

GroupRemoval::~GroupRemoval() = default;

void GroupRemoval::removeGroup(const GroupID& groupID, DomainEventQueue& domainEventQueue) {
    groupRepository_.removeGroup(groupID);
    domainEventQueue.enqueue(GroupRemoved(groupID));
}

} // namespace Monitoring
