#include "Platform/Logging/QtMessageLog.h"

#include <QString>
#include <QtGlobal>
#include <cstring>
#include <spdlog/spdlog.h>

namespace {

spdlog::level::level_enum levelOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return spdlog::level::debug;
    case QtInfoMsg:
        return spdlog::level::info;
    case QtWarningMsg:
        return spdlog::level::warn;
    case QtCriticalMsg:
        return spdlog::level::err;
    case QtFatalMsg:
        return spdlog::level::critical;
    }
    return spdlog::level::warn;
}

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = message.toUtf8();
    const auto level = levelOf(type);
    if (context.category != nullptr && std::strcmp(context.category, "default") != 0) {
        spdlog::log(level, "{}: {}", context.category, std::string_view(text.constData(), text.size()));
    } else {
        spdlog::log(level, "{}", std::string_view(text.constData(), text.size()));
    }
    if (type == QtFatalMsg) {
        // Qt aborts once the handler returns: what came before must be in the file.
        spdlog::default_logger()->flush();
    }
}

} // namespace

void QtMessageLog::install() {
    qInstallMessageHandler(logQtMessage);
}
