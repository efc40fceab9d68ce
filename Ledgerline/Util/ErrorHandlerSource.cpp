#include "Ledgerline/Util/ErrorHandlerSource.h"

#include <mutex>

namespace Ledgerline {

namespace {

std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

ErrorHandlerSource& source() {
    static ErrorHandlerSource installed;
    return installed;
}

std::shared_ptr<ErrorHandler> defaultHandler() {
    static const auto handler = std::make_shared<ErrorHandler>();
    return handler;
}

} // namespace

std::shared_ptr<ErrorHandler> currentErrorHandler() {
    ErrorHandlerSource installed;
    {
        std::lock_guard lock(sourceMutex());
        installed = source();
    }
    if (installed) {
        if (auto handler = installed()) {
            return handler;
        }
    }
    return defaultHandler();
}

void setErrorHandlerSource(ErrorHandlerSource newSource) {
    std::lock_guard lock(sourceMutex());
    source() = std::move(newSource);
}

} // namespace Ledgerline
