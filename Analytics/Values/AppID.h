#pragma once

#include <QHashFunctions>
#include <QString>
#include <functional>

namespace Analytics {

// Identifies an application (its desktop-file id, or the fallback identifier the recorder gave it).
// Main thread only (a plain value).
struct AppID {
    QString identifier;

    AppID() = default;
    explicit AppID(QString id) : identifier(std::move(id)) {}
    const QString& debugDescription() const { return identifier; }
    bool operator==(const AppID&) const = default;
    bool operator<(const AppID& other) const { return identifier < other.identifier; }
};

} // namespace Analytics

template <> struct std::hash<Analytics::AppID> {
    std::size_t operator()(const Analytics::AppID& id) const noexcept { return qHash(id.identifier); }
};
