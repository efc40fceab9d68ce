#include "Watchpanel/Window/ProgrammerError.h"

#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Shared/ProgramFault/ProgramFault.h"

namespace Watchpanel {

void programmerError(const QString& message, const QString& function, const QString& file, int line) {
    Ledgerline::ReportError error = Ledgerline::ErrorHandler::errorWithMessage(
        Shared::programFaultText(Shared::watchpanelFaultPrefix, message), function, file, line);
    Ledgerline::ServiceLocator::sharedErrorHandler()->handle(&error);
}

} // namespace Watchpanel
