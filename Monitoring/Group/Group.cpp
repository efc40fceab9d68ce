#include "Group.h"

#include "Monitoring/File/File.h"

namespace Monitoring {

Group::Group(const ManagedObjectInit& init) : CoreDataGroup(init) {}

GroupID Group::groupID() const {
    return GroupID(groupIdentifier());
}

std::vector<FileID> Group::fileIDs() const {
    std::vector<FileID> ids;
    for (const auto& file : groupedFiles()) {
        ids.push_back(file->fileID());
    }
    return ids;
}

} // namespace Monitoring
