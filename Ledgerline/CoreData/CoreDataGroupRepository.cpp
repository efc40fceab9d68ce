#include "Ledgerline/CoreData/CoreDataGroupRepository.h"

#include "Monitoring/Group/Group.h"
#include "Monitoring/Group/GroupRepositoryError.h"

namespace Ledgerline {

using namespace Monitoring;

void CoreDataGroupRepository::addGroup(const NewGroup& group) {
    if (context()->count(CoreDataGroup::fetchRequestForGroupID(group.groupID()).fetchRequest()) > 0) {
        throw GroupRepositoryError::groupAlreadyExists(group.groupID());
    }
    CoreDataGroup::insert(group.groupID(), group.title(), *context());
}

void CoreDataGroupRepository::removeGroup(const GroupID& groupID) {
    auto group = groupWithID(groupID);
    if (!group) {
        throw GroupRepositoryError::groupNotFound(groupID);
    }
    context()->deleteObject(*group);
}

std::vector<std::shared_ptr<Group>> CoreDataGroupRepository::allGroups() {
    return CoreDataGroup::fetchRequest().allResults(*context(), reportingFetchErrors());
}

std::shared_ptr<Group> CoreDataGroupRepository::groupWithID(const GroupID& groupID) {
    return CoreDataGroup::fetchRequestForGroupID(groupID).firstResult(*context(), reportingFetchErrors());
}

} // namespace Ledgerline
