#include "Predicate.h"

namespace Monitoring {

Predicate Predicate::compare(const QString& key, Operator op, const QVariant& value) {
    Predicate predicate;
    predicate.comparisons_.push_back({key, op, value});
    return predicate;
}

Predicate Predicate::equal(const QString& key, const QVariant& value) {
    return compare(key, Operator::equal, value);
}

Predicate Predicate::operator&&(const Predicate& other) const {
    Predicate joined = *this;
    joined.comparisons_.insert(joined.comparisons_.end(), other.comparisons_.begin(),
                               other.comparisons_.end());
    return joined;
}

} // namespace Monitoring
