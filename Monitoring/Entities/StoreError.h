#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <stdexcept>

namespace Monitoring {

// A failure of the file word-count store: the SQLite result code and what failed.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT StoreError : public std::runtime_error {
public:
    StoreError(int code, const QString& message);

    int code() const { return code_; }
    // Another connection holds a lock the store needs (SQLITE_BUSY or SQLITE_LOCKED): trying again later
    // may work, and nothing is wrong with the file.
    bool isBusy() const;
    QString message() const { return QString::fromUtf8(what()); }

private:
    int code_;
};

} // namespace Monitoring
