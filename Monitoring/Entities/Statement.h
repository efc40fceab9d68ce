#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace Monitoring {

// One prepared SQL statement. Values are only ever bound, never written into the SQL text. Failures throw
// StoreError.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds by 1-based index: null, text, bytes, Boolean, integers and date-times (milliseconds since the
    // epoch, UTC). Any other kind of value is a programming error (NamedException).
    void bind(int index, const QVariant& value);
    // Steps once; true while a row is available.
    bool step();
    // Steps until done.
    void run();

    bool isNull(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;
    std::int64_t integer(int column) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs SQL without parameters (schema and pragmas only).
MONITORING_EXPORT void executeSQL(sqlite3* db, const char* sql);

} // namespace Monitoring
