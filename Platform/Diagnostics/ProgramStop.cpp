#include "ProgramStop.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

void programStop(const QString& message) {
    const auto text = message.toStdString();
    spdlog::critical("Program stopped: {}", text);
    spdlog::shutdown();
    std::fprintf(stderr, "Program stopped: %s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}
