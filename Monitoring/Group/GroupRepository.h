#pragma once

#include "Monitoring/Group/GroupID.h"
#include "Monitoring/Group/NewGroup.h"

#include <memory>
#include <vector>

namespace Monitoring {

class Group;

// The stored groups.
// Store thread only: implemented over a unit of work's context.
class MONITORING_EXPORT GroupRepository {
public:
    virtual ~GroupRepository() = default;
    // Both throw GroupRepositoryError.
    virtual void addGroup(const NewGroup& group) = 0;
    virtual void removeGroup(const GroupID& groupID) = 0;
    virtual std::vector<std::shared_ptr<Group>> allGroups() = 0;
    virtual std::shared_ptr<Group> groupWithID(const GroupID& groupID) = 0;
};

} // namespace Monitoring
