#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/Util/HandlesError.h"
#include "Ledgerline/Util/HandlesException.h"
#include "Ledgerline/Util/ReportError.h"

#include <optional>

namespace Ledgerline {

// The default error handler: writes one log line per error. The application subclasses it; a subclass
// that overrides only handle(const std::exception*) also receives the messages of the other handle(),
// which arrive as report errors (add `using ErrorHandler::handle;` to keep both overloads visible).
// Shared: the service locator, the use cases and their units of work hold the program's one handler.
// Any thread: reports come from the store thread and the main thread; it keeps no state.
class LEDGERLINE_EXPORT ErrorHandler : public HandlesError, public HandlesException {
public:
    // The report errors' domain: the library's identifier followed by ".exception".
    static const QString errorDomain;

    ErrorHandler();
    ~ErrorHandler() override;

    // Logs "ERROR: " followed by the error's textual form; does nothing for a null error.
    void handle(const std::exception* error) override;
    void handle(const QString& message, const QString& function, const QString& file, int line) override;

    // Code 0 in errorDomain, with the function, file and line (and the message, when given, as the
    // localized description) in the user info.
    static ReportError errorWithMessage(const std::optional<QString>& message, const QString& function,
                                        const QString& file, int line);
};

} // namespace Ledgerline
