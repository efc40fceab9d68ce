#include "CoreDataFileWordCount.h"

namespace Monitoring {

const EntityDescription& CoreDataFileWordCount::entityDescription() {
    return FileWordCountModel::fileWordCountEntity();
}

CoreDataFetchRequest<CoreDataFileWordCount> CoreDataFileWordCount::fetchRequest() {
    return CoreDataFetchRequest<CoreDataFileWordCount>(entityName);
}

CoreDataFetchRequest<CoreDataFileWordCount>
CoreDataFileWordCount::fetchRequestForFileID(const FileID& fileID) {
    auto request = fetchRequest();
    request.setPredicate(Predicate::equal(QStringLiteral("fileID"), fileID.identifier()));
    return request;
}

CoreDataFetchRequest<CoreDataFileWordCount>
CoreDataFileWordCount::newestFirstFetchRequestForFileID(const FileID& fileID) {
    auto request = fetchRequestForFileID(fileID);
    request.appendSortDescriptor(QStringLiteral("date"), false);
    return request;
}

std::shared_ptr<CoreDataFileWordCount> CoreDataFileWordCount::newestForFileID(const FileID& fileID,
                                                                              ManagedObjectContext& context) {
    auto request = newestFirstFetchRequestForFileID(fileID);
    request.setFetchLimit(1);
    const auto results = request.executeInContext(context);
    return results.empty() ? nullptr : results.front();
}

std::shared_ptr<CoreDataFileWordCount> CoreDataFileWordCount::insert(const FileID& fileID,
                                                                     std::uint64_t wordCount,
                                                                     const QDateTime& date,
                                                                     ManagedObjectContext& context) {
    auto object = context.insert(entityDescription(),
                                 {{QStringLiteral("fileID"), fileID.identifier()},
                                  {QStringLiteral("wordCount"), QVariant::fromValue<qulonglong>(wordCount)},
                                  {QStringLiteral("date"), date}});
    return std::dynamic_pointer_cast<CoreDataFileWordCount>(object);
}

CoreDataFileWordCount::CoreDataFileWordCount(const ManagedObjectInit& init) : ManagedObject(init) {}

QString CoreDataFileWordCount::fileID() const {
    return value(QStringLiteral("fileID")).toString();
}
std::uint64_t CoreDataFileWordCount::wordCount() const {
    return static_cast<std::uint64_t>(value(QStringLiteral("wordCount")).toLongLong());
}
void CoreDataFileWordCount::setWordCount(std::uint64_t wordCount) {
    setValue(QStringLiteral("wordCount"), QVariant::fromValue<qulonglong>(wordCount));
}
QDateTime CoreDataFileWordCount::date() const {
    return value(QStringLiteral("date")).toDateTime();
}
void CoreDataFileWordCount::setDate(const QDateTime& date) {
    setValue(QStringLiteral("date"), date);
}

} // namespace Monitoring
