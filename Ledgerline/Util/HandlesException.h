#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>

namespace Ledgerline {

// Receives a message with the function, source file and line where it arose.
class LEDGERLINE_EXPORT HandlesException {
public:
    virtual ~HandlesException() = default;
    virtual void handle(const QString& message, const QString& function, const QString& file, int line) = 0;
};

} // namespace Ledgerline
