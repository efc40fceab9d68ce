#include "FileWordCountModel.h"

#include "Monitoring/Entities/CoreDataFileWordCount.h"
#include "Monitoring/File/CanonicalUUID.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"
#include "Platform/Diagnostics/NamedException.h"

#include <mutex>
#include <set>
#include <spdlog/spdlog.h>

namespace Monitoring {

namespace {

using Type = AttributeDescription::Type;

// A row whose identifier is no UUID cannot become an object. It is left out of every fetch and reported
// once per process, so a damaged row neither stops the program nor floods the log at every refresh.
bool hasValidIdentifier(const char* entityName, const QString& key, std::int64_t rowID,
                        const QVariantMap& values) {
    if (canonicalUUIDText(values.value(key).toString())) {
        return true;
    }
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::int64_t>> reported;
    std::lock_guard lock(mutex);
    if (reported.insert({entityName, rowID}).second) {
        spdlog::error("skipping stored {} row {}: its identifier is not a UUID", entityName, rowID);
    }
    return false;
}

} // namespace

const EntityDescription& FileWordCountModel::fileEntity() {
    static const EntityDescription entity{
        QStringLiteral("File"),
        QStringLiteral("monitored_file"),
        {{QStringLiteral("fileIdentifier"), QStringLiteral("file_identifier"), Type::text, {}},
         {QStringLiteral("name"), QStringLiteral("name"), Type::text, {}},
         {QStringLiteral("lastKnownPath"), QStringLiteral("last_known_path"), Type::text, {}},
         {QStringLiteral("bookmarkData"), QStringLiteral("bookmark_data"), Type::data, {}},
         {QStringLiteral("paused"), QStringLiteral("paused"), Type::boolean, {}},
         {QStringLiteral("group"), QStringLiteral("group_id"), Type::toOne, QStringLiteral("Group")}},
        [](const ManagedObjectInit& init) { return std::make_shared<File>(init); },
        [](std::int64_t rowID, const QVariantMap& values) {
            return hasValidIdentifier("File", QStringLiteral("fileIdentifier"), rowID, values);
        }};
    return entity;
}

const EntityDescription& FileWordCountModel::groupEntity() {
    static const EntityDescription entity{
        QStringLiteral("Group"),
        QStringLiteral("file_group"),
        {{QStringLiteral("groupIdentifier"), QStringLiteral("group_identifier"), Type::text, {}},
         {QStringLiteral("title"), QStringLiteral("title"), Type::text, {}}},
        [](const ManagedObjectInit& init) { return std::make_shared<Group>(init); },
        [](std::int64_t rowID, const QVariantMap& values) {
            return hasValidIdentifier("Group", QStringLiteral("groupIdentifier"), rowID, values);
        }};
    return entity;
}

const EntityDescription& FileWordCountModel::fileWordCountEntity() {
    static const EntityDescription entity{
        QStringLiteral("FileWordCount"),
        QStringLiteral("file_word_count"),
        {{QStringLiteral("fileID"), QStringLiteral("file_id"), Type::text, {}},
         {QStringLiteral("wordCount"), QStringLiteral("word_count"), Type::integer, {}},
         {QStringLiteral("date"), QStringLiteral("date"), Type::date, {}}},
        [](const ManagedObjectInit& init) { return std::make_shared<CoreDataFileWordCount>(init); },
        {}};
    return entity;
}

const EntityDescription& FileWordCountModel::entityNamed(const QString& name) {
    for (const auto* entity : {&fileEntity(), &groupEntity(), &fileWordCountEntity()}) {
        if (entity->name == name) {
            return *entity;
        }
    }
    throw NamedException(ExceptionName::invalidArgument,
                         QStringLiteral("the model has no entity %1").arg(name));
}

} // namespace Monitoring
