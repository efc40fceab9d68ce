#include "StoreError.h"

#include <sqlite3.h>

namespace Monitoring {

StoreError::StoreError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code) {}

bool StoreError::isBusy() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace Monitoring
