#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Monitoring {

class ManagedObject;
struct ManagedObjectInit;

// One stored attribute (or to-one relationship) of an entity and the column that holds it.
// Store thread only: the thread that owns the store connection.
struct AttributeDescription {
    enum class Type { text, data, boolean, integer, date, toOne };

    QString name;
    QString column;
    Type type = Type::text;
    // For a to-one relationship: the entity it points at. Deleting that object clears the relationship.
    QString destinationEntity;
};

// An entity of the store: its name, table, attributes and the class its objects are made of.
struct MONITORING_EXPORT EntityDescription {
    QString name;
    QString table;
    std::vector<AttributeDescription> attributes;
    std::function<std::shared_ptr<ManagedObject>(const ManagedObjectInit&)> makeObject;
    // A stored row that must not become an object (for instance an identifier that is no UUID) is left
    // out of every fetch; the check reports it.
    std::function<bool(std::int64_t rowID, const QVariantMap& values)> acceptsRow;

    const AttributeDescription* attribute(const QString& name) const;
    // The attribute, or a NamedException (invalid argument) naming the unknown key.
    const AttributeDescription& requireAttribute(const QString& key) const;
};

} // namespace Monitoring
