#include "CoreDataFile.h"

#include "Monitoring/File/File.h"
#include "Monitoring/File/NewFile.h"
#include "Monitoring/Group/Group.h"

namespace Monitoring {

const EntityDescription& CoreDataFile::entityDescription() {
    return FileWordCountModel::fileEntity();
}

CoreDataFetchRequest<File> CoreDataFile::fetchRequest() {
    return CoreDataFetchRequest<File>(entityName);
}

CoreDataFetchRequest<File> CoreDataFile::fetchRequestForFileID(const FileID& fileID) {
    auto request = fetchRequest();
    request.setPredicate(Predicate::equal(QStringLiteral("fileIdentifier"), fileID.identifier()));
    return request;
}

std::shared_ptr<File> CoreDataFile::insert(const NewFile& file, ManagedObjectContext& context) {
    return insert(file.fileID(), file.name(), file.lastKnownPath(), file.bookmark().data(), context);
}

std::shared_ptr<File> CoreDataFile::insert(const FileID& fileID, const QString& name,
                                           const QString& lastKnownPath, const QByteArray& bookmarkData,
                                           ManagedObjectContext& context) {
    auto object =
        context.insert(entityDescription(), {{QStringLiteral("fileIdentifier"), fileID.identifier()},
                                             {QStringLiteral("name"), name},
                                             {QStringLiteral("lastKnownPath"), lastKnownPath},
                                             {QStringLiteral("bookmarkData"), bookmarkData},
                                             {QStringLiteral("paused"), false}});
    return std::dynamic_pointer_cast<File>(object);
}

CoreDataFile::CoreDataFile(const ManagedObjectInit& init) : ManagedObject(init) {}

QString CoreDataFile::fileIdentifier() const {
    return value(QStringLiteral("fileIdentifier")).toString();
}
QString CoreDataFile::name() const {
    return value(QStringLiteral("name")).toString();
}
void CoreDataFile::setName(const QString& name) {
    setValue(QStringLiteral("name"), name);
}
QString CoreDataFile::lastKnownPath() const {
    return value(QStringLiteral("lastKnownPath")).toString();
}
QByteArray CoreDataFile::bookmarkData() const {
    return value(QStringLiteral("bookmarkData")).toByteArray();
}
void CoreDataFile::setBookmarkData(const QByteArray& bookmarkData) {
    setValue(QStringLiteral("bookmarkData"), bookmarkData);
}
bool CoreDataFile::paused() const {
    return value(QStringLiteral("paused")).toBool();
}
void CoreDataFile::setPaused(bool paused) {
    setValue(QStringLiteral("paused"), paused);
}

std::shared_ptr<Group> CoreDataFile::group() const {
    const QVariant groupID = value(QStringLiteral("group"));
    auto context = managedObjectContext();
    if (groupID.isNull() || !context) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Group>(
        context->objectWithID(FileWordCountModel::groupEntity(), groupID.toLongLong()));
}

void CoreDataFile::setGroup(const Group* group) {
    setValue(QStringLiteral("group"),
             group != nullptr ? QVariant::fromValue<qlonglong>(group->objectID()) : QVariant());
}

} // namespace Monitoring
