#include "Platform/Diagnostics/UncaughtExceptionLog.h"

#include "Platform/Diagnostics/NamedException.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <spdlog/spdlog.h>
#include <string>

namespace {

std::string reasonOfCurrentException() {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return "std::terminate was called without an exception";
    }
    try {
        std::rethrow_exception(current);
    } catch (const NamedException& exception) {
        return "uncaught " + exception.name().toStdString() + ": " + exception.reason().toStdString();
    } catch (const std::exception& exception) {
        return std::string("uncaught exception: ") + exception.what();
    } catch (...) {
        return "uncaught exception of an unknown type";
    }
}

[[noreturn]] void logAndAbort() {
    const std::string reason = reasonOfCurrentException();
    spdlog::critical("Program stopped: {}", reason);
    spdlog::default_logger()->flush();
    std::fprintf(stderr, "Program stopped: %s\n", reason.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace

void UncaughtExceptionLog::install() {
    std::set_terminate(logAndAbort);
}
