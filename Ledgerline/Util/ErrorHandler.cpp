#include "Ledgerline/Util/ErrorHandler.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

const QString ErrorHandler::errorDomain = QStringLiteral("org.penmark.Ledgerline.exception");

ErrorHandler::ErrorHandler() = default;
ErrorHandler::~ErrorHandler() = default;

void ErrorHandler::handle(const std::exception* error) {
    if (error == nullptr) {
        return;
    }
    // The text is an argument, never the format: a '%' or '{' in a file name is printed as it stands.
    spdlog::error("ERROR: {}", error->what());
}

void ErrorHandler::handle(const QString& message, const QString& function, const QString& file, int line) {
    ReportError error = errorWithMessage(message, function, file, line);
    handle(&error);
}

ReportError ErrorHandler::errorWithMessage(const std::optional<QString>& message, const QString& function,
                                           const QString& file, int line) {
    QVariantMap userInfo{
        {errorDomain + QStringLiteral(".function"), function},
        {errorDomain + QStringLiteral(".file"), file},
        {errorDomain + QStringLiteral(".line"), line},
    };
    if (message) {
        userInfo.insert(ReportError::localizedDescriptionKey, *message);
    }
    return ReportError(errorDomain, 0, userInfo);
}

} // namespace Ledgerline
