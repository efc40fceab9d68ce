#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/Util/ErrorHandler.h"

#include <functional>
#include <memory>

namespace Ledgerline {

// Where the library finds the installed error handler at the moment of every report. Until a source is
// set, reports go to one default ErrorHandler that only logs. The service locator sets the source to its
// own errorHandler when it is made; tests set one of their own.
// Any thread; the source is read and replaced whole under a lock.
using ErrorHandlerSource = std::function<std::shared_ptr<ErrorHandler>()>;

LEDGERLINE_EXPORT std::shared_ptr<ErrorHandler> currentErrorHandler();
// An empty source restores the default handler.
LEDGERLINE_EXPORT void setErrorHandlerSource(ErrorHandlerSource source);

} // namespace Ledgerline
