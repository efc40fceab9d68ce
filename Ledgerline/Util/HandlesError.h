#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <exception>

namespace Ledgerline {

// Receives an error that the library could not handle itself; a null error is ignored.
// Called on any thread (failed fetches are reported from the store thread); implementations allow that.
class LEDGERLINE_EXPORT HandlesError {
public:
    virtual ~HandlesError() = default;
    virtual void handle(const std::exception* error) = 0;
};

} // namespace Ledgerline
