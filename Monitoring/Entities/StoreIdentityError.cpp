#include "Monitoring/Entities/StoreIdentityError.h"

#include <sqlite3.h>

namespace Monitoring {

StoreIdentityError::StoreIdentityError(Kind kind, const QString& message)
    : StoreError(SQLITE_NOTADB, message), kind_(kind) {}

} // namespace Monitoring
