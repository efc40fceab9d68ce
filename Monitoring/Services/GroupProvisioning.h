#pragma once

#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/Group/GroupRepository.h"

#include <memory>

namespace Monitoring {

// Creates a group and queues "Group Added".
// Store thread only (built and used inside a unit of work).
class MONITORING_EXPORT GroupProvisioning {
public:
    explicit GroupProvisioning(GroupRepository& groupRepository);
    virtual ~GroupProvisioning();

    // Throws GroupProvisioningError for the repository's refusal, other errors unchanged.
    virtual void createGroup(const GroupID& groupID, const QString& title,
                             DomainEventQueue& domainEventQueue);

private:
    // Not owned: the repository lives in the unit of work's body, as long as this service.
    GroupRepository& groupRepository_;
};

} // namespace Monitoring
