#pragma once

#include "Monitoring/Entities/CoreDataFetchRequest.h"
#include "Monitoring/Entities/ManagedObject.h"
#include "Monitoring/File/FileID.h"

#include <QDateTime>
#include <cstdint>

namespace Monitoring {

// One dated word count of the file whose identifier is in fileID. Records are only ever added; the
// newest one is the file's current count.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT CoreDataFileWordCount : public ManagedObject {
public:
    static inline const QString entityName = QStringLiteral("FileWordCount");
    static QString className() { return QStringLiteral("CoreDataFileWordCount"); }
    static const EntityDescription& entityDescription();

    static CoreDataFetchRequest<CoreDataFileWordCount> fetchRequest();
    // The counts of one file; the identifier text is compared exactly.
    static CoreDataFetchRequest<CoreDataFileWordCount> fetchRequestForFileID(const FileID& fileID);
    // The same counts, newest first: its first result is the file's current count.
    static CoreDataFetchRequest<CoreDataFileWordCount> newestFirstFetchRequestForFileID(const FileID& fileID);
    // The file's current count, or none when it has no count. Throws the store's error when the counts
    // cannot be read: a count that could not be read is never taken for no count.
    static std::shared_ptr<CoreDataFileWordCount> newestForFileID(const FileID& fileID,
                                                                  ManagedObjectContext& context);
    static std::shared_ptr<CoreDataFileWordCount> insert(const FileID& fileID, std::uint64_t wordCount,
                                                         const QDateTime& date,
                                                         ManagedObjectContext& context);

    explicit CoreDataFileWordCount(const ManagedObjectInit& init);

    QString fileID() const;
    std::uint64_t wordCount() const;
    void setWordCount(std::uint64_t wordCount);
    QDateTime date() const;
    void setDate(const QDateTime& date);
};

} // namespace Monitoring
