#include "ProgramStop.h"

#include <cstdio>
#include <cstdlib>
#include <spdlog/spdlog.h>

void programStop(const QString& message) {
    const auto text = message.toStdString();
    spdlog::critical("Program stopped: {}", text);
    spdlog::shutdown();
    std::fprintf(stderr, "Program stopped: %s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}
