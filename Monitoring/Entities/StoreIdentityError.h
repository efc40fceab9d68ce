#pragma once

#include "Monitoring/Entities/StoreError.h"
#include "Monitoring/MonitoringExport.h"

namespace Monitoring {

// The file at the store's path opens as SQLite but is not a store this program can use: another
// program's database (tables of its own, or a schema version this program never wrote), or a store
// written by a newer version of this program.
// Any thread (a value).
class MONITORING_EXPORT StoreIdentityError : public StoreError {
public:
    enum class Kind { foreign, newer };

    StoreIdentityError(Kind kind, const QString& message);

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace Monitoring
