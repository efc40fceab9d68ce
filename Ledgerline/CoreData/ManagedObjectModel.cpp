#include "Ledgerline/CoreData/ManagedObjectModel.h"

#include "Monitoring/Entities/FileWordCountModel.h"
#include "Monitoring/Entities/StoreConnection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <spdlog/spdlog.h>

namespace Ledgerline {

namespace {

constexpr qint64 maximumModelSize = qint64{64} * 1024;

// True when the model describes exactly the entities and attributes of this build.
bool matchesThisBuild(const std::map<QString, QStringList>& entities) {
    const Monitoring::EntityDescription* known[] = {&Monitoring::FileWordCountModel::fileEntity(),
                                                    &Monitoring::FileWordCountModel::groupEntity(),
                                                    &Monitoring::FileWordCountModel::fileWordCountEntity()};
    if (entities.size() != std::size(known)) {
        return false;
    }
    for (const auto* entity : known) {
        auto found = entities.find(entity->name);
        if (found == entities.end() || found->second.size() != qsizetype(entity->attributes.size())) {
            return false;
        }
        for (const auto& attribute : found->second) {
            if (entity->attribute(attribute) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<ManagedObjectModel> ManagedObjectModel::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        spdlog::error("the store model {} cannot be read: {}", path.toStdString(),
                      file.errorString().toStdString());
        return std::nullopt;
    }
    if (file.size() > maximumModelSize) {
        spdlog::error("the store model {} is too large", path.toStdString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        spdlog::error("the store model {} is not valid: {}", path.toStdString(),
                      parseError.errorString().toStdString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    ManagedObjectModel model;
    model.name_ = root.value(QStringLiteral("name")).toString();
    model.version_ = root.value(QStringLiteral("version")).toInt(-1);
    const QJsonObject entities = root.value(QStringLiteral("entities")).toObject();
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        QStringList attributes;
        for (const auto& attribute : it.value().toArray()) {
            attributes.append(attribute.toString());
        }
        model.entities_.emplace(it.key(), attributes);
    }
    if (model.name_ != Monitoring::FileWordCountModel::modelName ||
        model.version_ != Monitoring::StoreConnection::schemaVersion || !matchesThisBuild(model.entities_)) {
        spdlog::error("the store model {} does not describe this program's store", path.toStdString());
        return std::nullopt;
    }
    return model;
}

} // namespace Ledgerline
