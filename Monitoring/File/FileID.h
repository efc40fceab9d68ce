#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace Monitoring {

// The identifier of a monitored file: the canonical upper-case text of a UUID.
class MONITORING_EXPORT FileID {
public:
    // A new random identifier.
    FileID();
    // Parses a UUID text (digits in either case); any other text is a programming fault and stops the
    // program.
    explicit FileID(const QString& identifier);
    explicit FileID(const QUuid& uuid);

    // The same without stopping: none for a text that is no UUID.
    static std::optional<FileID> fromString(const QString& identifier);

    const QString& identifier() const { return identifier_; }
    const QString& debugDescription() const { return identifier_; }

    bool operator==(const FileID&) const = default;

private:
    struct Canonical {};
    FileID(Canonical, QString identifier) : identifier_(std::move(identifier)) {}
    QString identifier_;
};

} // namespace Monitoring

template <> struct std::hash<Monitoring::FileID> {
    std::size_t operator()(const Monitoring::FileID& id) const noexcept { return qHash(id.identifier()); }
};
