#pragma once

#include "Monitoring/Entities/CoreDataGroup.h"
#include "Monitoring/File/FileID.h"

#include <vector>

namespace Monitoring {

// A group of monitored files in the store.
// Store thread only, like every object of its context (the unit of work's worker).
class MONITORING_EXPORT Group : public CoreDataGroup {
public:
    static QString className() { return QStringLiteral("Group"); }

    explicit Group(const ManagedObjectInit& init);

    virtual GroupID groupID() const;
    // The identifiers of the group's files, in no fixed order.
    virtual std::vector<FileID> fileIDs() const;
};

} // namespace Monitoring
