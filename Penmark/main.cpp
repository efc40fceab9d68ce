#include "Penmark/Engine/Records/PMKDataFolder.h"
#include "Penmark/Shell/Lifecycle/PMKBootstrap.h"
#include "Penmark/Shell/Lifecycle/PMKDisplayChoice.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverClient.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverFolder.h"
#include "Penmark/Shell/Lifecycle/PMKQuitSignals.h"
#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"
#include "PenmarkVersion.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Diagnostics/UncaughtExceptionLog.h"
#include "Platform/Logging/ApplicationLog.h"
#include "Platform/Logging/QtMessageLog.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace {

bool asksForVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (asksForVersion(argc, argv)) {
        std::printf("Penmark %s\n", PENMARK_VERSION);
        return 0;
    }
    // Standard output is for --version alone: the log's console lines go to standard error.
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
    // SPDLOG_LEVEL=debug shows what the tray shows, among others.
    spdlog::cfg::load_env_levels();
    // Qt's messages and a program stopped by an exception nobody caught say so in the log.
    QtMessageLog::install();
    UncaughtExceptionLog::install();
    // Logging before anything else: the system log and a file a day in the log folder.
    if (const QString problem = ApplicationLog::install({ApplicationLog::standardLogFolder()});
        !problem.isEmpty()) {
        spdlog::warn("Penmark keeps no log file: {}", problem.toStdString());
    }
    // The file dialogs' history and last folders stay beside Penmark's own settings, private to the user.
    UserDefaults::keepToolkitSettingsBeside(UserDefaults::standardFilePath());
    // Qt aborts when its platform finds no display: choose one that answers, or say why there is none.
    const auto display =
        PMKDisplayChoice::probingConnections().choose(PMKDisplayChoice::Environment::current());
    if (!display.canStart()) {
        std::fprintf(stderr, "%s\n", display.failure.toLocal8Bit().constData());
        return 1;
    }
    QByteArray platformOption = "-platform";
    QByteArray platform = display.platform.toLocal8Bit();
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {platformOption.data(), platform.data()});
    int argumentCount = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(argumentCount, arguments.data());
    QCoreApplication::setApplicationName(QStringLiteral("Penmark"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENMARK_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    QString folderProblem;
    const QString dataFolder = PMKDataFolder::applicationSupportDirectory(&folderProblem);
    if (dataFolder.isEmpty()) {
        std::fprintf(stderr, "Penmark cannot use its data folder: %s\n", qPrintable(folderProblem));
        return 1;
    }
    PMKSingleInstanceLock lock(dataFolder);
    if (!lock.tryLock()) {
        if (lock.isHeldByAnother()) {
            // The running Penmark shows today's digest; this start has done its part.
            QString handoverProblem;
            const QString socket = PMKHandoverFolder::socketPath(PMKHandoverFolder::Places::current(),
                                                                 dataFolder, &handoverProblem);
            if (!socket.isEmpty() && PMKHandoverClient(socket).handOver(&handoverProblem)) {
                return 0;
            }
            // Debug only: a second start that changes nothing writes nothing into the log either.
            spdlog::debug("the running Penmark could not be reached: {}", handoverProblem.toStdString());
            std::fprintf(stderr, "Penmark is already running.\n");
        } else {
            spdlog::error("Penmark {}", lock.failure().toStdString());
            std::fprintf(stderr, "Penmark %s\n", qPrintable(lock.failure()));
        }
        return 1;
    }
    // A quit signal is taken in from the very start: one that arrives while Penmark is still starting (or
    // asking its launch question) ends it through the normal shutdown once starting is done.
    PMKQuitSignals quitSignals;
    // Everything else is built, run and ended by the composition root, with the lock held.
    PMKBootstrap bootstrap(app, quitSignals, dataFolder);
    return bootstrap.run();
}
