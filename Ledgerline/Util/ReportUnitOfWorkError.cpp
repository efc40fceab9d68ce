#include "Ledgerline/Util/ReportUnitOfWorkError.h"

#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Ledgerline/Util/ServiceLocator.h"

namespace Ledgerline {

UnitOfWorkErrorCallback reportUnitOfWorkError(const QString& message, const QString& function,
                                              const QString& file, int line) {
    return [message, function, file, line](const UnitOfWorkError& error) {
        QString text = message + QStringLiteral(": ") + error.description();
        ServiceLocator::sharedInstance()->mainQueue()->post([text = std::move(text), function, file, line] {
            ReportError report = ErrorHandler::errorWithMessage(text, function, file, line);
            currentErrorHandler()->handle(&report);
        });
    };
}

} // namespace Ledgerline
