#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace Monitoring {

// The identifier of a monitored group: the canonical upper-case text of a UUID.
class MONITORING_EXPORT GroupID {
public:
    // A new random identifier.
    GroupID();
    // Parses a UUID text (digits in either case); any other text is a programming fault and stops the
    // program.
    explicit GroupID(const QString& identifier);
    explicit GroupID(const QUuid& uuid);

    // The same without stopping: none for a text that is no UUID.
    static std::optional<GroupID> fromString(const QString& identifier);

    const QString& identifier() const { return identifier_; }
    const QString& debugDescription() const { return identifier_; }

    bool operator==(const GroupID&) const = default;

private:
    struct Canonical {};
    GroupID(Canonical, QString identifier) : identifier_(std::move(identifier)) {}
    QString identifier_;
};

} // namespace Monitoring

template <> struct std::hash<Monitoring::GroupID> {
    std::size_t operator()(const Monitoring::GroupID& id) const noexcept { return qHash(id.identifier()); }
};
