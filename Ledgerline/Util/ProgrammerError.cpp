#include "Ledgerline/Util/ProgrammerError.h"

#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Shared/ProgramFault/ProgramFault.h"

namespace Ledgerline {

void programmerError(const QString& message, const QString& function, const QString& file, int line) {
    ReportError error = ErrorHandler::errorWithMessage(
        Shared::programFaultText(Shared::ledgerlineFaultPrefix, message), function, file, line);
    currentErrorHandler()->handle(&error);
}

void reportFatalError(const QString& message, const QString& function, const QString& file, int line) {
    ReportError error = ErrorHandler::errorWithMessage(message, function, file, line);
    currentErrorHandler()->handle(&error);
    programStop(message);
}

void fatalProgrammerError(const QString& message, const QString& function, const QString& file, int line) {
    programmerError(message, function, file, line);
    programStop(message);
}

} // namespace Ledgerline
