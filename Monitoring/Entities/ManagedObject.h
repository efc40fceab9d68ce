#pragma once

#include "Monitoring/Entities/EntityDescription.h"
#include "Monitoring/MonitoringExport.h"

#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <memory>

namespace Monitoring {

class ManagedObjectContext;

// What the context hands the constructor of a stored object.
struct ManagedObjectInit {
    const EntityDescription* entity = nullptr;
    std::weak_ptr<ManagedObjectContext> context;
    std::int64_t objectID = 0;
    QVariantMap values;
};

// One stored row seen through a context. Reading answers the values known to the context; writing goes
// to the store at once, inside the context's transaction. A context hands out one object per row, so two
// fetches of the same row answer the same object. Objects belong to the thread of their context.
// Shared: the context remembers each object weakly, and the callers of a fetch hold it while they use it.
class MONITORING_EXPORT ManagedObject {
public:
    explicit ManagedObject(const ManagedObjectInit& init);
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *entity_; }
    std::int64_t objectID() const { return objectID_; }
    bool isDeleted() const { return deleted_; }
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const { return context_.lock(); }

    // Reads and writes an attribute by name; an unknown name is a NamedException.
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

private:
    friend class ManagedObjectContext;

    const EntityDescription* entity_;
    std::weak_ptr<ManagedObjectContext> context_;
    std::int64_t objectID_;
    QVariantMap values_;
    bool deleted_ = false;
};

} // namespace Monitoring
