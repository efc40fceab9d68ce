#include "FileID.h"

#include "Monitoring/File/CanonicalUUID.h"
#include "Platform/Diagnostics/ProgramStop.h"

namespace Monitoring {

namespace {

QString canonicalOrStop(const QString& identifier) {
    auto canonical = canonicalUUIDText(identifier);
    if (!canonical) {
        programStop(QStringLiteral("FileID needs a UUID text"));
    }
    return *canonical;
}

} // namespace

FileID::FileID() : identifier_(newCanonicalUUIDText()) {}

FileID::FileID(const QString& identifier) : identifier_(canonicalOrStop(identifier)) {}

FileID::FileID(const QUuid& uuid) : identifier_(uuid.toString(QUuid::WithoutBraces).toUpper()) {}

std::optional<FileID> FileID::fromString(const QString& identifier) {
    auto canonical = canonicalUUIDText(identifier);
    if (!canonical) {
        return std::nullopt;
    }
    return FileID(Canonical{}, std::move(*canonical));
}

} // namespace Monitoring
