#pragma once

#include "Monitoring/Entities/EntityDescription.h"
#include "Monitoring/Entities/ManagedObject.h"
#include "Monitoring/Entities/Predicate.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/MonitoringExport.h"

#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Monitoring {

// What to fetch: objects of an entity matching a predicate, in an order, at most fetchLimit (0: all).
struct FetchDescription {
    const EntityDescription* entity = nullptr;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    int fetchLimit = 0;
};

// The objects of one unit of work over the store connection.
//
// A unit of work begins a transaction, lets its body fetch, insert, change and delete objects (each change
// is written at once, inside the transaction, so later fetches see it), then saves (commits) or rolls back.
// Every operation throws StoreError when the store fails; keys are checked against the entity and every
// value is bound. Used only on the thread that owns the connection.
// Shared: the unit of work and the repositories of its body hold it; its objects point back to it weakly.
class MONITORING_EXPORT ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
public:
    static std::shared_ptr<ManagedObjectContext> create(std::shared_ptr<StoreConnection> connection);
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    const std::shared_ptr<StoreConnection>& connection() const { return connection_; }

    void beginTransaction();
    bool hasTransaction() const { return inTransaction_; }
    // Commits the transaction; without one there is nothing to save and it succeeds.
    void save();
    // Drops the transaction's changes and forgets the objects, whose values may no longer be true.
    void rollback();

    std::shared_ptr<ManagedObject> insert(const EntityDescription& entity, const QVariantMap& values);
    void deleteObject(ManagedObject& object);
    std::vector<std::shared_ptr<ManagedObject>> fetch(const FetchDescription& fetchDescription);
    std::int64_t count(const FetchDescription& fetchDescription);
    // Plain values of some attributes, optionally without repeated rows.
    std::vector<QVariantMap> fetchDictionaries(const FetchDescription& fetchDescription,
                                               const QStringList& properties, bool distinct);
    // The object of a row, or nullptr when there is no such row.
    std::shared_ptr<ManagedObject> objectWithID(const EntityDescription& entity, std::int64_t objectID);

    // Called by ManagedObject::setValue.
    void updateValue(ManagedObject& object, const AttributeDescription& attribute, const QVariant& value);

private:
    explicit ManagedObjectContext(std::shared_ptr<StoreConnection> connection);

    struct Query {
        QString where;
        std::vector<QVariant> bindings;
    };
    Query whereClause(const FetchDescription& fetchDescription) const;
    QString orderClause(const FetchDescription& fetchDescription) const;
    QString selectColumns(const EntityDescription& entity) const;
    std::shared_ptr<ManagedObject> materialise(const EntityDescription& entity, std::int64_t objectID,
                                               const QVariantMap& values);
    void forgetDeletedDestination(const EntityDescription& entity, std::int64_t objectID);

    std::shared_ptr<StoreConnection> connection_;
    bool inTransaction_ = false;
    std::map<std::pair<QString, std::int64_t>, std::weak_ptr<ManagedObject>> registered_;
};

} // namespace Monitoring
