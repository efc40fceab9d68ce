#include "Penmark/Engine/Records/PMKDataFolder.h"
#include "Penmark/Shell/Lifecycle/PMKBootstrap.h"
#include "Penmark/Shell/Lifecycle/PMKDisplayChoice.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverClient.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverFolder.h"
#include "Penmark/Shell/Lifecycle/PMKQuitSignals.h"
#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"
#include "Penmark/Shell/Panels/PMKPanelAccessibility.h"
#include "Penmark/Shell/StatusItem/PMKApplicationIcon.h"
#include "PenmarkBuildInfo.h"
#include "Platform/Appearance/ReadableSecondaryText.h"
#include "Platform/Appearance/VisibleCheckBoxStyle.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Defaults/XdgEnvironment.h"
#include "Platform/Diagnostics/UncaughtExceptionLog.h"
#include "Platform/Logging/ApplicationLog.h"
#include "Platform/Logging/QtMessageLog.h"
#include "translations/PMKTranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>
#include <vector>

namespace {

// What the command line asked for; read before the display is opened, so that --help and --version work
// without one.
struct CommandLine {
    enum class Outcome { start, printed, failed };
    Outcome outcome = Outcome::start;
    bool showDigest = false;
    // Started again by the desktop's session manager (Qt's -session <id>, which earlier versions left in
    // saved sessions): a start like one at login, which shows nothing when Penmark already runs.
    bool restoredBySession = false;
};

CommandLine readCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Counts the words you type in other applications."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on command-line options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    const QCommandLineOption show(
        QStringLiteral("show"),
        QStringLiteral("Shows today's digest of the running Penmark, or starts Penmark and shows it."));
    // Qt's own single-dash option the session manager restarts a program with.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QCommandLineOption session(QStringLiteral("session"), QStringLiteral("Restored by the session manager."),
                               QStringLiteral("id"));
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, show, session});
    CommandLine commandLine;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "penmark: %s\nTry 'penmark --help' for more information.\n",
                     qPrintable(parser.errorText()));
        commandLine.outcome = CommandLine::Outcome::failed;
        return commandLine;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr,
                     "penmark: unexpected argument '%s'\nTry 'penmark --help' for more information.\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        commandLine.outcome = CommandLine::Outcome::failed;
        return commandLine;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Without an application object the parser cannot know the program's name.
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("penmark"));
        std::printf("%s", qPrintable(text));
        commandLine.outcome = CommandLine::Outcome::printed;
    } else if (parser.isSet(version)) {
        std::printf("Penmark %s\n", PenmarkBuildInfo::version);
        commandLine.outcome = CommandLine::Outcome::printed;
    }
    commandLine.showDigest = parser.isSet(show);
    commandLine.restoredBySession = parser.isSet(session);
    return commandLine;
}

} // namespace

int main(int argc, char* argv[]) {
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.outcome == CommandLine::Outcome::printed) {
        return 0;
    }
    if (commandLine.outcome == CommandLine::Outcome::failed) {
        return 2;
    }
    // Relative base folders are ignored and a missing HOME is the account's, before anyone reads them.
    const QStringList environmentChanges = XdgEnvironment::settle();
    // Standard output is for --help and --version alone: the log's lines go to standard error, or to the
    // system log when standard error is the journal or leads nowhere; never to both.
    const auto console = ApplicationLog::consoleFor(STDERR_FILENO, qgetenv("JOURNAL_STREAM"));
    auto logger = std::make_shared<spdlog::logger>("");
    if (console == ApplicationLog::Console::standardError) {
        logger->sinks().push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    }
    spdlog::set_default_logger(std::move(logger));
    // SPDLOG_LEVEL=debug shows what the tray shows, among others.
    spdlog::cfg::load_env_levels();
    // Qt's messages and a program stopped by an exception nobody caught say so in the log.
    QtMessageLog::install();
    UncaughtExceptionLog::install();
    // Qt aborts when its platform finds no display or is not installed: choose those that answer and load,
    // best first (Qt takes the first of them that starts), or say why there is none. A start that ends
    // here leaves no file behind.
    const auto display =
        PMKDisplayChoice::probingConnections().choose(PMKDisplayChoice::Environment::current());
    if (!display.canStart()) {
        std::fprintf(stderr, "%s\n", display.failure.toLocal8Bit().constData());
        return 1;
    }
    // Then the log: a file a day in the log folder, and the system log where standard error is not read.
    if (const QString problem = ApplicationLog::install(
            {ApplicationLog::standardLogFolder(), 7, console == ApplicationLog::Console::systemLog});
        !problem.isEmpty()) {
        spdlog::warn("Penmark keeps no log file: {}", problem.toStdString());
    }
    for (const QString& change : environmentChanges) {
        spdlog::warn("{}", change.toStdString());
    }
    // The file dialogs' history and last folders stay beside Penmark's own settings, private to the user.
    UserDefaults::keepToolkitSettingsBeside(UserDefaults::standardFilePath());
    QByteArray platformOption = "-platform";
    QByteArray platform = display.platform.toLocal8Bit();
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {platformOption.data(), platform.data()});
    int argumentCount = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // Before the application exists: a screen reader asks for the application's windows at once.
    PMKPanelAccessibility::install();
    QApplication app(argumentCount, arguments.data());
    QCoreApplication::setApplicationName(QStringLiteral("Penmark"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(PenmarkBuildInfo::version));
    // The desktop entry, the icon in the theme and the bus name all carry the application id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(PenmarkBuildInfo::applicationId));
    QApplication::setQuitOnLastWindowClosed(false);
    // The user's language, over the English plural forms; from the install folder, else compiled in.
    PMKTranslations::install(app);
    // Every window's icon: the theme's by the application id, else the installed files.
    PMKApplicationIcon::useHicolorWhereNoTheme();
    QApplication::setWindowIcon(PMKApplicationIcon::windowIcon());
    // Hints, captions and unticked boxes stay visible in whatever colours the desktop gives.
    ReadableSecondaryText readableSecondaryText(app);
    VisibleCheckBoxStyle::install();

    QString folderProblem;
    const QString dataFolder = PMKDataFolder::applicationSupportDirectory(&folderProblem);
    if (dataFolder.isEmpty()) {
        std::fprintf(stderr, "Penmark cannot use its data folder: %s\n", qPrintable(folderProblem));
        return 1;
    }
    PMKSingleInstanceLock lock(dataFolder);
    if (!lock.tryLock()) {
        if (lock.isHeldByAnother() && commandLine.restoredBySession && !commandLine.showDigest) {
            // The session brought back what the autostart entry already started: nothing to show.
            spdlog::debug("Penmark restored by the session is already running");
            return 0;
        }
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
    // Only the Penmark that runs says so: a second start writes nothing into the log.
    spdlog::info("Penmark shows its windows through Qt's platform {} (of {})",
                 QGuiApplication::platformName().toStdString(), display.platform.toStdString());
    // A quit signal is taken in from the very start: one that arrives while Penmark is still starting ends
    // it through the normal shutdown once starting is done.
    PMKQuitSignals quitSignals;
    // Everything else is built, run and ended by the composition root, with the lock held.
    // Once the day and the settings are written, the process ends at once, past the teardown of what is
    // left: a thread that waits in the kernel for a mount that stopped answering would hold the end
    // without bound (it is joined), and Qt's Wayland client takes seconds to take its connection down.
    // The lock goes first, so that a start right after finds Penmark gone.
    PMKBootstrap bootstrap(app, quitSignals, dataFolder, [&lock](int status) {
        lock.unlock();
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& each) { each->flush(); });
        std::fflush(nullptr);
        std::_Exit(status);
    });
    if (commandLine.showDigest) {
        bootstrap.showDigestOnceStarted();
    }
    return bootstrap.run();
}
