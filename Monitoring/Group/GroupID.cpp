#include "GroupID.h"

#include "Monitoring/File/CanonicalUUID.h"
#include "Platform/Diagnostics/ProgramStop.h"

namespace Monitoring {

namespace {

QString canonicalOrStop(const QString& identifier) {
    auto canonical = canonicalUUIDText(identifier);
    if (!canonical) {
        programStop(QStringLiteral("GroupID needs a UUID text"));
    }
    return *canonical;
}

} // namespace

GroupID::GroupID() : identifier_(newCanonicalUUIDText()) {}

GroupID::GroupID(const QString& identifier) : identifier_(canonicalOrStop(identifier)) {}

GroupID::GroupID(const QUuid& uuid) : identifier_(uuid.toString(QUuid::WithoutBraces).toUpper()) {}

std::optional<GroupID> GroupID::fromString(const QString& identifier) {
    auto canonical = canonicalUUIDText(identifier);
    if (!canonical) {
        return std::nullopt;
    }
    return GroupID(Canonical{}, std::move(*canonical));
}

} // namespace Monitoring
