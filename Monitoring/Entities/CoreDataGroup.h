#pragma once

#include "Monitoring/Entities/CoreDataFetchRequest.h"
#include "Monitoring/Entities/ManagedObject.h"
#include "Monitoring/Group/GroupID.h"

namespace Monitoring {

class File;
class Group;

// The stored attributes of the entity "Group". The objects are of the class Group. Removing a group
// leaves its files in the store, ungrouped.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT CoreDataGroup : public ManagedObject {
public:
    static inline const QString entityName = QStringLiteral("Group");
    static QString className() { return QStringLiteral("CoreDataGroup"); }
    static const EntityDescription& entityDescription();

    static CoreDataFetchRequest<Group> fetchRequest();
    static CoreDataFetchRequest<Group> fetchRequestForGroupID(const GroupID& groupID);
    static std::shared_ptr<Group> insert(const GroupID& groupID, const QString& title,
                                         ManagedObjectContext& context);

    explicit CoreDataGroup(const ManagedObjectInit& init);

    QString groupIdentifier() const;
    QString title() const;
    // The files whose group is this one, in no fixed order.
    std::vector<std::shared_ptr<File>> groupedFiles() const;
};

} // namespace Monitoring
