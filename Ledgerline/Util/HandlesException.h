#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>

namespace Ledgerline {

// Receives a message with the function, source file and line where it arose.
// Called on any thread (reports come from the store thread too); implementations allow that.
class LEDGERLINE_EXPORT HandlesException {
public:
    virtual ~HandlesException() = default;
    virtual void handle(const QString& message, const QString& function, const QString& file, int line) = 0;
};

} // namespace Ledgerline
