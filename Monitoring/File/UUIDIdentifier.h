#pragma once

#include "Monitoring/File/CanonicalUUID.h"
#include "Monitoring/MonitoringExport.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace Monitoring {

// An identifier held as the canonical upper-case text of a UUID. Kind names the identified thing (its
// static `name`) and keeps identifiers of different things apart as different types.
// Any thread (a value).
template <class Kind> class UUIDIdentifier {
public:
    // A new random identifier.
    UUIDIdentifier() : identifier_(newCanonicalUUIDText()) {}
    // Parses a UUID text (digits in either case); any other text is a programming fault and stops the
    // program.
    explicit UUIDIdentifier(const QString& identifier) {
        auto canonical = canonicalUUIDText(identifier);
        if (!canonical) {
            programStop(QStringLiteral("%1 needs a UUID text").arg(QLatin1String(Kind::name)));
        }
        identifier_ = std::move(*canonical);
    }
    explicit UUIDIdentifier(const QUuid& uuid) : identifier_(uuid.toString(QUuid::WithoutBraces).toUpper()) {}

    // The same without stopping: none for a text that is no UUID.
    static std::optional<UUIDIdentifier> fromString(const QString& identifier) {
        if (!canonicalUUIDText(identifier)) {
            return std::nullopt;
        }
        return UUIDIdentifier(identifier);
    }

    const QString& identifier() const { return identifier_; }
    const QString& debugDescription() const { return identifier_; }

    bool operator==(const UUIDIdentifier&) const = default;

private:
    QString identifier_;
};

} // namespace Monitoring

template <class Kind> struct std::hash<Monitoring::UUIDIdentifier<Kind>> {
    std::size_t operator()(const Monitoring::UUIDIdentifier<Kind>& id) const noexcept {
        return qHash(id.identifier());
    }
};
