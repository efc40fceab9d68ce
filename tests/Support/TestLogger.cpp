// The default logger of every test program, made before main: before any thread a test starts, so that
// each thread sees it whole (see LogCapture.h).

#include "tests/Support/LogCapture.h"

namespace {

const bool loggerMade = [] {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("", TestLogSink::shared()));
    return true;
}();

} // namespace
