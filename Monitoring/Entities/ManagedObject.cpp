#include "ManagedObject.h"

#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Platform/Diagnostics/NamedException.h"

namespace Monitoring {

ManagedObject::ManagedObject(const ManagedObjectInit& init)
    : entity_(init.entity), context_(init.context), objectID_(init.objectID), values_(init.values) {}

ManagedObject::~ManagedObject() = default;

QVariant ManagedObject::value(const QString& key) const {
    entity_->requireAttribute(key);
    return values_.value(key);
}

void ManagedObject::setValue(const QString& key, const QVariant& value) {
    const auto& attribute = entity_->requireAttribute(key);
    auto context = context_.lock();
    if (!context || deleted_) {
        throw NamedException(
            ExceptionName::internalInconsistency,
            QStringLiteral("a %1 object was changed after its context or row was gone").arg(entity_->name));
    }
    context->updateValue(*this, attribute, value);
}

} // namespace Monitoring
