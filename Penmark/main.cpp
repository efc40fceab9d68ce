#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"
#include "Penmark/Engine/InputDaemon/PMKTypingFrontmostWorkspace.h"
#include "Penmark/Engine/InputDaemon/PMKUserInputDaemon.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/Records/PMKDataFolder.h"
#include "Penmark/Shell/Accessibility/ZQXAccessibilityPanelController.h"
#include "Penmark/Shell/Lifecycle/PMKQuitSignals.h"
#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"
#include "Penmark/Shell/Tray/PMKTrayShell.h"
#include "PenmarkVersion.h"
#include "Platform/Input/X11AccessibilityTrust.h"
#include "Platform/Input/X11GlobalEventMonitor.h"
#include "Platform/Mockbench/MBXUserDefaults.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spdlog/cfg/env.h>
#include <spdlog/spdlog.h>

namespace {

// The recording while the agent runs. When the X server goes away at the end of a session, the windowing
// system ends the process with exit(), past the normal shutdown: an exit handler still saves the day.
PMKStartDailyRecording* runningRecording = nullptr;

void saveRecordingAtExit() {
    if (runningRecording != nullptr && runningRecording->isRecording()) {
        spdlog::info("Penmark is ending with its display; saving today's counts");
        runningRecording->stopRecording();
    }
}

bool asksForVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

// Counts the typing on the user's X display until the program is asked to quit.
int runAgent(QApplication& app, const QString& dataFolder) {
    const auto trustOptions = X11AccessibilityTrust::Options::fromEnvironment();
    auto monitor = std::make_shared<X11GlobalEventMonitor>(trustOptions.displayName);
    auto trust = std::make_shared<X11AccessibilityTrust>(trustOptions);
    std::shared_ptr<Workspace> workspace = std::make_shared<X11Workspace>(trustOptions.displayName);
    Workspace::setShared(workspace);
    // A word belongs to the application it was typed in, even when the click that ends it brings
    // another application to the front.
    auto typingWorkspace = std::make_shared<PMKTypingFrontmostWorkspace>(workspace, monitor);

    auto informationWindow = std::make_shared<ZQXAccessibilityPanelController>();
    PMKUserInputDaemon daemon({monitor, trust, informationWindow, PMKWordObserver::notificationCenter()});
    PMKStartDailyRecording::Collaborators recordingCollaborators;
    recordingCollaborators.makeRunningApplicationLister = [typingWorkspace] {
        return std::make_shared<PMKRunningApplicationLister>(typingWorkspace);
    };
    PMKStartDailyRecording recording(std::move(recordingCollaborators));
    recording.startRecording();
    runningRecording = &recording;
    // Exit handlers and statics end in the reverse order of their making: the logger the handler uses
    // is made first, so that it is still there when the handler runs.
    spdlog::default_logger_raw();
    static const int exitHandlerInstalled = std::atexit(&saveRecordingAtExit);
    Q_UNUSED(exitHandlerInstalled);
    // The tray item with the digest, after the recording. The recording lives on this stack, longer
    // than the tray, which only borrows it.
    PMKTrayShell tray(
        {std::shared_ptr<PMKStartDailyRecording>(&recording, [](PMKStartDailyRecording*) {}),
         &daemon,
         [informationWindow, trust] { informationWindow->presentInFront(trust->untrustedReason()); },
         std::make_shared<PMKApplicationFactory>(nullptr, workspace),
         PMKWordObserver::notificationCenter(),
         MBXUserDefaults::standardUserDefaults(),
         nullptr,
         {},
         {}});
    tray.presentStatusBarItem();
    daemon.start();
    if (daemon.isRunning()) {
        spdlog::info("Penmark {} is counting words; records are kept in {}", PENMARK_VERSION,
                     dataFolder.toStdString());
    } else {
        spdlog::warn("Penmark {} cannot observe typing yet: {}", PENMARK_VERSION,
                     trust->untrustedReason().toStdString());
    }

    PMKQuitSignals quitSignals;
    QObject::connect(&quitSignals, &PMKQuitSignals::quitRequested, &app, [] { QCoreApplication::quit(); });
    // The desktop's logout: save first; the session then ends the program (a signal or the quit below).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&recording](QSessionManager&) { recording.recorder()->save(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&recording, &tray] {
        tray.removeFromStatusBar();
        recording.stopRecording();
    });

    const int status = QApplication::exec();
    recording.stopRecording();
    runningRecording = nullptr;
    spdlog::info("Penmark stopped counting; today's counts are saved");
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    if (asksForVersion(argc, argv)) {
        std::printf("Penmark %s\n", PENMARK_VERSION);
        return 0;
    }
    // SPDLOG_LEVEL=debug shows what the tray shows, among others.
    spdlog::cfg::load_env_levels();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Penmark"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENMARK_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    const QString dataFolder = PMKDataFolder::applicationSupportDirectory();
    if (dataFolder.isEmpty()) {
        std::fprintf(stderr, "Penmark cannot find or make its data folder.\n");
        return 1;
    }
    PMKSingleInstanceLock lock(dataFolder);
    if (!lock.tryLock()) {
        std::fprintf(stderr, "Penmark is already running.\n");
        return 1;
    }
    return runAgent(app, dataFolder);
}
