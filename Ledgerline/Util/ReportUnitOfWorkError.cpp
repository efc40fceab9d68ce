#include "Ledgerline/Util/ReportUnitOfWorkError.h"

#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Shared/Dispatch/Executor.h"

namespace Ledgerline {

UnitOfWorkErrorCallback reportUnitOfWorkError(std::shared_ptr<Dispatch::Executor> mainQueue,
                                              const QString& message, const QString& function,
                                              const QString& file, int line) {
    return [mainQueue = std::move(mainQueue), message, function, file, line](const UnitOfWorkError& error) {
        QString text = message + QStringLiteral(": ") + error.description();
        mainQueue->post([text = std::move(text), function, file, line] {
            ReportError report = ErrorHandler::errorWithMessage(text, function, file, line);
            currentErrorHandler()->handle(&report);
        });
    };
}

} // namespace Ledgerline
