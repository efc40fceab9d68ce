#include "ManagedObjectContext.h"

#include "Monitoring/Entities/Statement.h"
#include "Platform/Diagnostics/NamedException.h"

#include <QDateTime>
#include <sqlite3.h>

namespace Monitoring {

namespace {

QString quoted(const QString& identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QVariant readColumn(const Statement& statement, int column, AttributeDescription::Type type) {
    if (statement.isNull(column)) {
        return {};
    }
    switch (type) {
    case AttributeDescription::Type::text:
        return statement.text(column);
    case AttributeDescription::Type::data:
        return statement.bytes(column);
    case AttributeDescription::Type::boolean:
        return statement.integer(column) != 0;
    case AttributeDescription::Type::integer:
    case AttributeDescription::Type::toOne:
        return QVariant::fromValue<qlonglong>(statement.integer(column));
    case AttributeDescription::Type::date:
        return QDateTime::fromMSecsSinceEpoch(statement.integer(column)).toUTC();
    }
    return {};
}

// The attribute values of a row selected with selectColumns (the row id comes first).
QVariantMap readValues(const Statement& statement, const EntityDescription& entity) {
    QVariantMap values;
    for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
        values.insert(entity.attributes[i].name,
                      readColumn(statement, int(i) + 1, entity.attributes[i].type));
    }
    return values;
}

const char* sqlOperator(Predicate::Operator op) {
    switch (op) {
    case Predicate::Operator::equal:
        return "=";
    case Predicate::Operator::notEqual:
        return "<>";
    case Predicate::Operator::lessThan:
        return "<";
    case Predicate::Operator::lessThanOrEqual:
        return "<=";
    case Predicate::Operator::greaterThan:
        return ">";
    case Predicate::Operator::greaterThanOrEqual:
        return ">=";
    }
    return "=";
}

const EntityDescription& requireEntity(const FetchDescription& fetchDescription) {
    if (fetchDescription.entity == nullptr) {
        throw NamedException(ExceptionName::invalidArgument, QStringLiteral("a fetch needs an entity"));
    }
    return *fetchDescription.entity;
}

} // namespace

std::shared_ptr<ManagedObjectContext>
ManagedObjectContext::create(std::shared_ptr<StoreConnection> connection) {
    return std::shared_ptr<ManagedObjectContext>(new ManagedObjectContext(std::move(connection)));
}

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<StoreConnection> connection)
    : connection_(std::move(connection)) {}

ManagedObjectContext::~ManagedObjectContext() {
    if (inTransaction_) {
        connection_->rollbackQuietly();
    }
}

void ManagedObjectContext::beginTransaction() {
    Q_ASSERT(connection_->isOwningThread());
    if (inTransaction_) {
        throw NamedException(ExceptionName::internalInconsistency,
                             QStringLiteral("the context is already in a transaction"));
    }
    connection_->beginTransaction();
    inTransaction_ = true;
}

void ManagedObjectContext::save() {
    Q_ASSERT(connection_->isOwningThread());
    if (!inTransaction_) {
        return;
    }
    connection_->commit();
    inTransaction_ = false;
}

void ManagedObjectContext::rollback() {
    Q_ASSERT(connection_->isOwningThread());
    registered_.clear();
    if (!inTransaction_) {
        return;
    }
    inTransaction_ = false;
    // After a full disk or an I/O error the store may have ended the transaction on its own; then there is
    // nothing left to roll back.
    connection_->rollback();
}

std::shared_ptr<ManagedObject> ManagedObjectContext::insert(const EntityDescription& entity,
                                                            const QVariantMap& values) {
    Q_ASSERT(connection_->isOwningThread());
    QStringList columns;
    QStringList placeholders;
    std::vector<QVariant> bindings;
    QVariantMap stored;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto& attribute = entity.requireAttribute(it.key());
        columns.append(quoted(attribute.column));
        placeholders.append(QStringLiteral("?"));
        bindings.push_back(it.value());
        stored.insert(it.key(), it.value());
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(entity.table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(entity.table), columns.join(QLatin1Char(',')),
                                       placeholders.join(QLatin1Char(',')));
    Statement statement(connection_->handle(), sql);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        statement.bind(int(i) + 1, bindings[i]);
    }
    connection_->noteWrite(entity.table);
    statement.run();
    const std::int64_t objectID = sqlite3_last_insert_rowid(connection_->handle());
    // Read the row back, so that defaults of the store are known to the object as well.
    Statement row(
        connection_->handle(),
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(selectColumns(entity), quoted(entity.table)));
    row.bind(1, QVariant::fromValue<qlonglong>(objectID));
    if (row.step()) {
        stored = readValues(row, entity);
    }
    return materialise(entity, objectID, stored);
}

void ManagedObjectContext::deleteObject(ManagedObject& object) {
    Q_ASSERT(connection_->isOwningThread());
    if (object.deleted_) {
        return;
    }
    const auto& entity = object.entity();
    Statement statement(connection_->handle(),
                        QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quoted(entity.table)));
    statement.bind(1, QVariant::fromValue<qlonglong>(object.objectID()));
    connection_->noteDelete();
    statement.run();
    object.deleted_ = true;
    registered_.erase({entity.name, object.objectID()});
    forgetDeletedDestination(entity, object.objectID());
}

std::vector<std::shared_ptr<ManagedObject>>
ManagedObjectContext::fetch(const FetchDescription& fetchDescription) {
    Q_ASSERT(connection_->isOwningThread());
    const auto& entity = requireEntity(fetchDescription);
    const Query query = whereClause(fetchDescription);
    // Rows that the entity refuses are counted out after reading, so the limit is applied here then.
    const bool limitInSQL = fetchDescription.fetchLimit > 0 && !entity.acceptsRow;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2%3%4")
            .arg(selectColumns(entity), quoted(entity.table), query.where, orderClause(fetchDescription));
    if (limitInSQL) {
        sql += QStringLiteral(" LIMIT ?");
    }
    Statement statement(connection_->handle(), sql);
    int index = 1;
    for (const auto& binding : query.bindings) {
        statement.bind(index++, binding);
    }
    if (limitInSQL) {
        statement.bind(index, fetchDescription.fetchLimit);
    }
    std::vector<std::shared_ptr<ManagedObject>> objects;
    while (statement.step()) {
        const std::int64_t objectID = statement.integer(0);
        const QVariantMap values = readValues(statement, entity);
        if (entity.acceptsRow && !entity.acceptsRow(objectID, values)) {
            continue;
        }
        objects.push_back(materialise(entity, objectID, values));
        if (fetchDescription.fetchLimit > 0 && int(objects.size()) >= fetchDescription.fetchLimit) {
            break;
        }
    }
    return objects;
}

std::int64_t ManagedObjectContext::count(const FetchDescription& fetchDescription) {
    Q_ASSERT(connection_->isOwningThread());
    const auto& entity = requireEntity(fetchDescription);
    const Query query = whereClause(fetchDescription);
    Statement statement(connection_->handle(),
                        QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(quoted(entity.table), query.where));
    int index = 1;
    for (const auto& binding : query.bindings) {
        statement.bind(index++, binding);
    }
    return statement.step() ? statement.integer(0) : 0;
}

std::vector<QVariantMap> ManagedObjectContext::fetchDictionaries(const FetchDescription& fetchDescription,
                                                                 const QStringList& properties,
                                                                 bool distinct) {
    Q_ASSERT(connection_->isOwningThread());
    const auto& entity = requireEntity(fetchDescription);
    if (properties.isEmpty()) {
        throw NamedException(ExceptionName::invalidArgument,
                             QStringLiteral("a dictionary fetch needs properties"));
    }
    std::vector<const AttributeDescription*> attributes;
    QStringList columns;
    for (const auto& property : properties) {
        attributes.push_back(&entity.requireAttribute(property));
        columns.append(quoted(attributes.back()->column));
    }
    const Query query = whereClause(fetchDescription);
    QString sql = QStringLiteral("SELECT %1%2 FROM %3%4")
                      .arg(distinct ? QStringLiteral("DISTINCT ") : QString(), columns.join(QLatin1Char(',')),
                           quoted(entity.table), query.where);
    if (!fetchDescription.sortDescriptors.empty()) {
        sql += orderClause(fetchDescription);
    }
    if (fetchDescription.fetchLimit > 0) {
        sql += QStringLiteral(" LIMIT ?");
    }
    Statement statement(connection_->handle(), sql);
    int index = 1;
    for (const auto& binding : query.bindings) {
        statement.bind(index++, binding);
    }
    if (fetchDescription.fetchLimit > 0) {
        statement.bind(index, fetchDescription.fetchLimit);
    }
    std::vector<QVariantMap> rows;
    while (statement.step()) {
        QVariantMap row;
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const QVariant value = readColumn(statement, int(i), attributes[i]->type);
            if (value.isValid()) {
                row.insert(attributes[i]->name, value);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::objectWithID(const EntityDescription& entity,
                                                                  std::int64_t objectID) {
    Q_ASSERT(connection_->isOwningThread());
    if (auto found = registered_.find({entity.name, objectID}); found != registered_.end()) {
        if (auto object = found->second.lock()) {
            return object;
        }
    }
    Statement statement(
        connection_->handle(),
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(selectColumns(entity), quoted(entity.table)));
    statement.bind(1, QVariant::fromValue<qlonglong>(objectID));
    if (!statement.step()) {
        return nullptr;
    }
    const QVariantMap values = readValues(statement, entity);
    if (entity.acceptsRow && !entity.acceptsRow(objectID, values)) {
        return nullptr;
    }
    return materialise(entity, objectID, values);
}

void ManagedObjectContext::updateValue(ManagedObject& object, const AttributeDescription& attribute,
                                       const QVariant& value) {
    Q_ASSERT(connection_->isOwningThread());
    Statement statement(connection_->handle(),
                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?")
                            .arg(quoted(object.entity().table), quoted(attribute.column)));
    statement.bind(1, value);
    statement.bind(2, QVariant::fromValue<qlonglong>(object.objectID()));
    connection_->noteWrite(object.entity().table);
    statement.run();
    object.values_.insert(attribute.name, value);
}

ManagedObjectContext::Query
ManagedObjectContext::whereClause(const FetchDescription& fetchDescription) const {
    Query query;
    if (!fetchDescription.predicate) {
        return query;
    }
    QStringList conditions;
    for (const auto& comparison : fetchDescription.predicate->comparisons()) {
        const auto& attribute = fetchDescription.entity->requireAttribute(comparison.key);
        const QString column = quoted(attribute.column);
        if (!comparison.value.isValid() || comparison.value.isNull()) {
            if (comparison.op == Predicate::Operator::equal) {
                conditions.append(column + QStringLiteral(" IS NULL"));
                continue;
            }
            if (comparison.op == Predicate::Operator::notEqual) {
                conditions.append(column + QStringLiteral(" IS NOT NULL"));
                continue;
            }
            throw NamedException(ExceptionName::invalidArgument,
                                 QStringLiteral("%1 cannot be ordered against no value").arg(comparison.key));
        }
        conditions.append(column + QLatin1Char(' ') + QLatin1String(sqlOperator(comparison.op)) +
                          QStringLiteral(" ?"));
        query.bindings.push_back(comparison.value);
    }
    if (!conditions.isEmpty()) {
        query.where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    return query;
}

QString ManagedObjectContext::orderClause(const FetchDescription& fetchDescription) const {
    QStringList terms;
    for (const auto& sort : fetchDescription.sortDescriptors) {
        const auto& attribute = fetchDescription.entity->requireAttribute(sort.key);
        terms.append(quoted(attribute.column) +
                     (sort.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    }
    // Rows that tie keep the order of insertion, in the direction of the first sort key.
    const bool ascending =
        fetchDescription.sortDescriptors.empty() || fetchDescription.sortDescriptors.front().ascending;
    terms.append(ascending ? QStringLiteral("id ASC") : QStringLiteral("id DESC"));
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

QString ManagedObjectContext::selectColumns(const EntityDescription& entity) const {
    QStringList columns{QStringLiteral("id")};
    for (const auto& attribute : entity.attributes) {
        columns.append(quoted(attribute.column));
    }
    return columns.join(QLatin1Char(','));
}

std::shared_ptr<ManagedObject> ManagedObjectContext::materialise(const EntityDescription& entity,
                                                                 std::int64_t objectID,
                                                                 const QVariantMap& values) {
    auto& slot = registered_[{entity.name, objectID}];
    if (auto existing = slot.lock()) {
        return existing;
    }
    ManagedObjectInit init{&entity, weak_from_this(), objectID, values};
    auto object = entity.makeObject ? entity.makeObject(init) : std::make_shared<ManagedObject>(init);
    slot = object;
    return object;
}

void ManagedObjectContext::forgetDeletedDestination(const EntityDescription& entity, std::int64_t objectID) {
    for (auto& [key, weak] : registered_) {
        auto object = weak.lock();
        if (!object) {
            continue;
        }
        for (const auto& attribute : object->entity().attributes) {
            if (attribute.type == AttributeDescription::Type::toOne &&
                attribute.destinationEntity == entity.name &&
                object->values_.value(attribute.name).toLongLong() == objectID) {
                object->values_.insert(attribute.name, QVariant());
            }
        }
    }
}

} // namespace Monitoring
