#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace Monitoring {

// A fetch condition: comparisons of attributes with values, all of which must hold. Keys are checked
// against the entity when the fetch runs; values are bound, never written into SQL.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT Predicate {
public:
    enum class Operator { equal, notEqual, lessThan, lessThanOrEqual, greaterThan, greaterThanOrEqual };

    struct Comparison {
        QString key;
        Operator op = Operator::equal;
        // A null value with equal / notEqual tests for an absent value.
        QVariant value;
        bool operator==(const Comparison&) const = default;
    };

    static Predicate compare(const QString& key, Operator op, const QVariant& value);
    static Predicate equal(const QString& key, const QVariant& value);

    Predicate operator&&(const Predicate& other) const;
    const std::vector<Comparison>& comparisons() const { return comparisons_; }
    bool operator==(const Predicate&) const = default;

private:
    std::vector<Comparison> comparisons_;
};

// The order of fetched objects by one attribute.
struct SortDescriptor {
    QString key;
    bool ascending = true;
    bool operator==(const SortDescriptor&) const = default;
};

} // namespace Monitoring
