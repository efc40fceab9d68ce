#pragma once

#include "Monitoring/Entities/CoreDataFetchRequest.h"
#include "Monitoring/Entities/ManagedObject.h"
#include "Monitoring/File/FileID.h"

#include <QByteArray>

namespace Monitoring {

class File;
class Group;
class NewFile;

// The stored attributes of the entity "File". The objects are of the class File, which adds the behaviour.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT CoreDataFile : public ManagedObject {
public:
    static inline const QString entityName = QStringLiteral("File");
    static QString className() { return QStringLiteral("CoreDataFile"); }
    static const EntityDescription& entityDescription();

    static CoreDataFetchRequest<File> fetchRequest();
    static CoreDataFetchRequest<File> fetchRequestForFileID(const FileID& fileID);
    // Inserts a "File" that is not paused and has no group; the caller's unit of work saves it.
    static std::shared_ptr<File> insert(const NewFile& file, ManagedObjectContext& context);
    static std::shared_ptr<File> insert(const FileID& fileID, const QString& name,
                                        const QString& lastKnownPath, const QByteArray& bookmarkData,
                                        ManagedObjectContext& context);

    explicit CoreDataFile(const ManagedObjectInit& init);

    QString fileIdentifier() const;
    QString name() const;
    void setName(const QString& name);
    QString lastKnownPath() const;
    QByteArray bookmarkData() const;
    void setBookmarkData(const QByteArray& bookmarkData);
    bool paused() const;
    void setPaused(bool paused);
    // The group this file belongs to, or nullptr. Setting it makes the file one of the group's files;
    // nullptr takes it out of its group.
    std::shared_ptr<Group> group() const;
    void setGroup(const Group* group);
};

} // namespace Monitoring
