#include "EntityDescription.h"

#include "Platform/Diagnostics/NamedException.h"

namespace Monitoring {

const AttributeDescription* EntityDescription::attribute(const QString& attributeName) const {
    for (const auto& candidate : attributes) {
        if (candidate.name == attributeName) {
            return &candidate;
        }
    }
    return nullptr;
}

const AttributeDescription& EntityDescription::requireAttribute(const QString& key) const {
    const auto* found = attribute(key);
    if (found == nullptr) {
        throw NamedException(ExceptionName::invalidArgument,
                             QStringLiteral("the entity %1 has no key %2").arg(name, key));
    }
    return *found;
}

} // namespace Monitoring
