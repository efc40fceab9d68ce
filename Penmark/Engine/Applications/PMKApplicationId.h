#pragma once

#include <QHashFunctions>
#include <QString>
#include <functional>

// Identifies an application: its desktop-file id, or the localised name of a running application
// that has none. A value.
// Any thread.
class PMKApplicationId {
public:
    explicit PMKApplicationId(QString identifier) : identifier_(std::move(identifier)) {}
    static PMKApplicationId applicationId(QString identifier) {
        return PMKApplicationId(std::move(identifier));
    }

    const QString& identifier() const { return identifier_; }

    bool operator==(const PMKApplicationId& other) const { return identifier_ == other.identifier_; }

private:
    QString identifier_;
};

template <> struct std::hash<PMKApplicationId> {
    std::size_t operator()(const PMKApplicationId& id) const noexcept { return qHash(id.identifier()); }
};
