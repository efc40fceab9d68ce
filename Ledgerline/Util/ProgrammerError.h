#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>

namespace Ledgerline {

// Reports a state that correct use never reaches, as "Program fault: " followed by the message, to the
// installed error handler on the calling thread; the caller goes on.
LEDGERLINE_EXPORT void programmerError(const QString& message, const QString& function, const QString& file,
                                       int line);

// Reports the message unchanged to the installed handler, then stops the program.
[[noreturn]] LEDGERLINE_EXPORT void reportFatalError(const QString& message, const QString& function,
                                                     const QString& file, int line);

// programmerError() with the message, then stops the program with the message as the reason.
[[noreturn]] LEDGERLINE_EXPORT void fatalProgrammerError(const QString& message, const QString& function,
                                                         const QString& file, int line);

} // namespace Ledgerline
