#pragma once

#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/Group/GroupRepository.h"

#include <memory>

namespace Monitoring {

// Removes a group (its files stay, ungrouped) and queues "Group Removed".
// Store thread only (built and used inside a unit of work).
class MONITORING_EXPORT GroupRemoval {
public:
    explicit GroupRemoval(GroupRepository& groupRepository);
    virtual ~GroupRemoval();

    // Throws the repository's error; nothing is queued then.
    virtual void removeGroup(const GroupID& groupID, DomainEventQueue& domainEventQueue);

private:
    // Not owned: the repository lives in the unit of work's body, as long as this service.
    GroupRepository& groupRepository_;
};

} // namespace Monitoring
