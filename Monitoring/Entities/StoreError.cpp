#include "StoreError.h"

namespace Monitoring {

StoreError::StoreError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code) {}

} // namespace Monitoring
