#include "CoreDataGroup.h"

#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"

namespace Monitoring {

const EntityDescription& CoreDataGroup::entityDescription() {
    return FileWordCountModel::groupEntity();
}

CoreDataFetchRequest<Group> CoreDataGroup::fetchRequest() {
    return CoreDataFetchRequest<Group>(entityName);
}

CoreDataFetchRequest<Group> CoreDataGroup::fetchRequestForGroupID(const GroupID& groupID) {
    auto request = fetchRequest();
    request.setPredicate(Predicate::equal(QStringLiteral("groupIdentifier"), groupID.identifier()));
    return request;
}

std::shared_ptr<Group> CoreDataGroup::insert(const GroupID& groupID, const QString& title,
                                             ManagedObjectContext& context) {
    auto object =
        context.insert(entityDescription(), {{QStringLiteral("title"), title},
                                             {QStringLiteral("groupIdentifier"), groupID.identifier()}});
    return std::dynamic_pointer_cast<Group>(object);
}

CoreDataGroup::CoreDataGroup(const ManagedObjectInit& init) : ManagedObject(init) {}

QString CoreDataGroup::groupIdentifier() const {
    return value(QStringLiteral("groupIdentifier")).toString();
}
QString CoreDataGroup::title() const {
    return value(QStringLiteral("title")).toString();
}
std::vector<std::shared_ptr<File>> CoreDataGroup::groupedFiles() const {
    auto context = managedObjectContext();
    if (!context || isDeleted()) {
        return {};
    }
    auto request = CoreDataFile::fetchRequest();
    request.setPredicate(
        Predicate::equal(QStringLiteral("group"), QVariant::fromValue<qlonglong>(objectID())));
    return request.executeInContext(*context);
}

} // namespace Monitoring
