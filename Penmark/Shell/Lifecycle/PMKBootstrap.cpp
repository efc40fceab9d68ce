#include "Penmark/Shell/Lifecycle/PMKBootstrap.h"

#include "ErrorReporter/TextEmailer.h"
#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"
#include "Penmark/Engine/InputDaemon/PMKTypingFrontmostWorkspace.h"
#include "Penmark/Engine/InputDaemon/PMKUserInputDaemon.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Penmark/Shell/About/AboutWindowController.h"
#include "Penmark/Shell/Accessibility/ZQXAccessibilityPanelController.h"
#include "Penmark/Shell/FileRecording/WatchpanelFileRefresh.h"
#include "Penmark/Shell/History/PMKShowHistory.h"
#include "Penmark/Shell/Lifecycle/AppDelegate.h"
#include "Penmark/Shell/Lifecycle/PMKAutostartEntry.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverFolder.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverServer.h"
#include "Penmark/Shell/Lifecycle/PMKInputBackend.h"
#include "Penmark/Shell/Lifecycle/PMKQuitPolicy.h"
#include "Penmark/Shell/Lifecycle/PMKQuitSignals.h"
#include "Penmark/Shell/Preferences/RequiredPlainTextExtensionsAlert.h"
#include "Penmark/Shell/Preferences/ShowPreferences.h"
#include "Penmark/Shell/Preferences/WatchpanelPlainTextExtensions.h"
#include "Penmark/Shell/Reporting/AppErrorHandler.h"
#include "Penmark/Shell/Reporting/PMKLogFilesDraft.h"
#include "Penmark/Shell/Router/AppModuleRouter.h"
#include "Penmark/Shell/SaveFailure/PMKSaveFailureNotifier.h"
#include "Penmark/Shell/Statistics/ShowStatistics.h"
#include "Penmark/Shell/Tray/PMKTrayShell.h"
#include "Penmark/Shell/Update/PMKSharedUpdater.h"
#include "Penmark/Shell/Update/UpdateFeedSettings.h"
#include "PenmarkBuildInfo.h"
#include "Platform/Bundle/Bundle.h"
#include "Platform/Defaults/PenmarkSettings.h"
#include "Platform/DesktopNotifier/DBusDesktopNotifier.h"
#include "Platform/Logging/ApplicationLog.h"
#include "Platform/LoginItem/LoginItem.h"
#include "Platform/Suppliers/MBXCalendarSupplier.h"
#include "Platform/Suppliers/MBXNotificationCenter.h"
#include "Platform/Suppliers/MBXUserDefaults.h"
#include "Platform/Workspace/FileViewer/DesktopFileViewer.h"
#include "Watchpanel/Watchpanel.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDesktopServices>
#include <QSessionManager>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <spdlog/spdlog.h>
#include <utility>
#include <vector>

namespace {

// The recording while the agent runs. When the X server goes away at the end of a session, the windowing
// system ends the process with exit(), past the normal shutdown: an exit handler still saves the day.
PMKStartDailyRecording* runningRecording = nullptr;

void saveRecordingAtExit() {
    if (runningRecording != nullptr && runningRecording->isRecording()) {
        spdlog::info("Penmark is ending with its display; saving today's counts");
        runningRecording->stopRecording();
        const QStringList unsaved = runningRecording->unsavedRecordFiles();
        if (!unsaved.isEmpty()) {
            spdlog::error("today's counts could not be saved to {}",
                          unsaved.join(QStringLiteral(", ")).toStdString());
        }
    }
}

// The autostart entry of this program, with its icon.
LoginItem startAtLogin() {
    return LoginItem(QCoreApplication::applicationFilePath(), LoginItem::standardAutostartFolder(),
                     QString::fromLatin1(PenmarkBuildInfo::applicationId));
}

bool openWebAddress(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// What the user is offered when no e-mail draft can be opened: the log folder and the support address
// (the information list's, else the built-in one).
ErrorReporter::ReportByHand reportByHand(const Infos& infos) {
    return ErrorReporter::ReportByHand::forDesktop(
        infos.string(InfoPlistKey::supportEmail).value_or(QString::fromUtf8(PenmarkBuildInfo::supportEmail)),
        ApplicationLog::standardLogFolder());
}

// The windows' and the tray's actions that belong to the program rather than to a window module. The
// About window's controller must outlive the actions.
MainMenu::AppActions appActions(AboutWindowController& about, const Infos& infos) {
    return {[&about] { about.showWindow(); },
            [infos] {
                const PMKLogFilesDraft draft(infos, ErrorReporter::MailDrafter::forDesktop(),
                                             reportByHand(infos));
                // Without a mail program the user was told where the files are.
                if (draft.send() == ErrorReporter::MailDrafter::Outcome::failed) {
                    spdlog::error("no e-mail draft with the log files could be made");
                }
            },
            // Quitting from the tray never asks: the shutdown saves the day.
            [] {
                PMKQuitPolicy::quitAtOnce();
            }};
}

} // namespace

PMKBootstrap::PMKBootstrap(QApplication& app, PMKQuitSignals& quitSignals, QString dataFolder,
                           EndProcess endOnceSaved)
    : app_(app), quitSignals_(quitSignals), dataFolder_(std::move(dataFolder)),
      endOnceSaved_(std::move(endOnceSaved)) {}

// The composition of the tray agent: how each piece the start-up makes is built. The pieces are locals
// made in a fixed order and so end in the reverse one: the About window's controller outlives the tray
// that shows its action, the delegate (and with it the tray and today's recording) ends before the
// pieces it was handed. Keep that order when adding a piece.
int PMKBootstrap::run() {
    QApplication& app = app_;
    PMKQuitSignals& quitSignals = quitSignals_;
    const QString& dataFolder = dataFolder_;
    // A quit signal that arrives while Penmark is still starting ends it through the normal shutdown once
    // starting is done.
    bool quitRequested = false;
    QObject::connect(&quitSignals, &PMKQuitSignals::quitRequested, &app, [&quitRequested] {
        quitRequested = true;
        // Before the main loop runs, quitting has nothing to end: a question still open is closed instead.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
        PMKQuitPolicy::quitAtOnce();
    });
    // The one centre the words typed, the watch list, the beats and the preferences are posted on.
    const std::shared_ptr<NotificationCenter> center = MBXNotificationCenter::defaultCenter();
    PMKInputBackend inputBackend = PMKInputBackend::forPlatform(QGuiApplication::platformName(), center);
    const std::shared_ptr<GlobalEventMonitor> monitor = inputBackend.monitor;
    const std::shared_ptr<AccessibilityTrust> trust = inputBackend.trust;
    const std::shared_ptr<Workspace> workspace = inputBackend.workspace;
    Workspace::setShared(workspace);
    PMKRepositories::setDefaultInstance(std::make_shared<PMKRepositories>(workspace));
    // Holding the lock, no other save can be under way: what interrupted ones left can go. The registry
    // is the one the agent uses, made once the desktop workspace is there.
    PMKRepositories::defaultInstance()->removeLeftoversOfInterruptedSaves();
    // Once the start is over (its icon shown), so that the reading does not compete with it.
    QTimer::singleShot(0, &app, [] { PMKRepositories::defaultInstance()->checkRecordFilesElsewhere(); });
    // A word belongs to the application it was typed in, even when the click that ends it brings
    // another application to the front.
    auto typingWorkspace = std::make_shared<PMKTypingFrontmostWorkspace>(workspace, monitor);
    auto informationWindow = std::make_shared<ZQXAccessibilityPanelController>(
        ZQXAccessibilityPanelController::SettingsOpener{}, trust);
    const PenmarkSettings settings(MBXUserDefaults::standardUserDefaults());
    const Infos infos = Bundle::main().infos();
    // Its window is made at the first showing and kept until the program ends.
    AboutWindowController about(infos, QStringLiteral(":/Penmark/About.html"),
                                QString::fromUtf8(PenmarkBuildInfo::supportURL), &openWebAddress);
    auto fileViewer = std::make_shared<DesktopFileViewer>();

    PMKAppDependencies::Makers makers;
    // File monitoring's plain-text extensions, for the preferences; lives as long as the program.
    static WatchpanelPlainTextExtensions extensionsModule;
    makers.makeRouter = [fileViewer, settings, infos, center] {
        AppModuleRouter::Modules modules;
        // Today as the running recording counts it, so that the history and the statistics agree with
        // the tray.
        const auto unsavedToday = []() -> std::optional<QVariantMap> {
            if (runningRecording == nullptr || !runningRecording->isRecording()) {
                return std::nullopt;
            }
            return runningRecording->dailyAppRecording()->todayEntry();
        };
        modules.makeHistory = [unsavedToday] {
            auto history = std::make_shared<PMKShowHistory>(
                PMKRepositories::defaultInstance(), MBXCalendarSupplier::sharedInstance(), unsavedToday);
            return [history] {
                history->showHistoryWindow();
            };
        };
        modules.makeStatistics = [fileViewer, unsavedToday] {
            auto statistics = std::make_shared<ShowStatistics>(
                MBXCalendar::autoupdatingCurrentCalendar(),
                std::make_unique<PMKStatisticsDataSource>(PMKRepositories::defaultInstance(), unsavedToday),
                *fileViewer, [] { return QDateTime::currentDateTime(); });
            return [statistics, fileViewer] {
                statistics->showStatistics();
            };
        };
        modules.showFileMonitoring = [] {
            Watchpanel::showFileMonitoringWindow();
        };
        modules.makePreferences = [settings, infos, center] {
            auto preferences = std::make_shared<ShowPreferences>(
                extensionsModule, settings, center, startAtLogin(),
                std::make_unique<UpdateFeedSettings>(
                    settings, infos,
                    std::make_unique<PMKChangeUpdateFeed>(PMKSharedUpdater::sharedInstance()->updater())),
                [](const QStringList& kept, QWidget* window) {
                    RequiredPlainTextExtensionsAlert::run(kept, window);
                });
            return [preferences] {
                preferences->showPreferences();
            };
        };
        return std::make_unique<AppModuleRouter>(std::move(modules));
    };
    // File monitoring keeps its store in Penmark's own data folder, beside the records.
    makers.setupWatchpanel = [dataFolder, infos] {
        auto emailer =
            std::make_shared<ErrorReporter::TextEmailer>(infos, ErrorReporter::MailDrafter::forDesktop());
        Watchpanel::bootstrapModule(dataFolder,
                                    std::make_shared<AppErrorHandler>(emailer, reportByHand(infos)));
    };
    makers.makeDaemon = [monitor, trust, informationWindow, center] {
        return std::make_unique<PMKUserInputDaemon>(
            PMKUserInputDaemon::Collaborators{monitor, trust, informationWindow, center});
    };
    makers.makeDailyRecording = [typingWorkspace, center] {
        PMKStartDailyRecording::Collaborators recordingCollaborators;
        // The system clock in the user's calendar, following changes of the time zone.
        recordingCollaborators.recorder =
            std::make_unique<PMKRecorder>(std::vector<PMKRecorder::Participant>{},
                                          std::make_shared<PMKClock>(MBXCalendarSupplier::sharedInstance()));
        recordingCollaborators.center = center;
        recordingCollaborators.repositories = PMKRepositories::defaultInstance();
        recordingCollaborators.makeRunningApplicationLister = [typingWorkspace] {
            return std::make_shared<PMKRunningApplicationLister>(typingWorkspace);
        };
        recordingCollaborators.makeDailyFileRecording = [] {
            return std::make_shared<DailyFileRecording>(watchpanelFileRefresh());
        };
        return std::make_shared<PMKStartDailyRecording>(std::move(recordingCollaborators));
    };
    makers.makeStatusBar = [informationWindow, trust, workspace, settings, infos, center,
                            &about](PMKAppDependencies& dependencies) {
        return std::make_unique<PMKTrayShell>(PMKTrayShell::Collaborators{
            dependencies.dailyRecordingController(),
            dependencies.daemon(),
            [informationWindow, trust] { informationWindow->presentInFront(trust->untrustedReason()); },
            std::make_shared<PMKApplicationFactory>(nullptr, workspace),
            center,
            settings,
            dependencies.router(),
            appActions(about, infos),
            {},
            [workspace] {
                return workspace->frontmostUnknownReason();
            }});
    };

    // An autostart entry written by a copy of Penmark that has moved since starts this one from now on.
    if (LoginItem entry = startAtLogin(); !entry.followMovedProgram()) {
        spdlog::warn("the autostart entry {} still starts a program that was moved",
                     entry.filePath().toStdString());
    }
    auto updateFeed = std::make_shared<UpdateFeedSettings>(
        settings, infos,
        std::make_unique<PMKChangeUpdateFeed>(PMKSharedUpdater::sharedInstance()->updater()));
    // The question and its failure are Penmark's own alerts, left open beside the running agent.
    AppDelegate delegate(
        {std::make_unique<LoginLaunchSettings>(settings, std::make_unique<PMKAutostartEntry>(startAtLogin())),
         std::make_unique<PMKAppDependencies>(std::move(makers)), [updateFeed] {
             updateFeed->registerDefaults();
             updateFeed->applySelectedFeed();
         }});
    delegate.applicationDidFinishLaunching();
    PMKStartDailyRecording& recording = *delegate.appDependencies().dailyRecordingController();
    // A save of today's counts that starts failing is told once on the desktop, and once when it works
    // again; the tray's tooltip follows the saves by itself.
    PMKSaveFailureNotifier saveFailureNotifier(
        *center,
        std::make_unique<DBusDesktopNotifier>(QDBusConnection::sessionBus(), QStringLiteral("Penmark"),
                                              QString::fromLatin1(PenmarkBuildInfo::applicationId)),
        dataFolder);
    runningRecording = &recording;
    // Exit handlers and statics end in the reverse order of their making: the logger the handler uses
    // is made first, so that it is still there when the handler runs.
    spdlog::default_logger_raw();
    static const int exitHandlerInstalled = std::atexit(&saveRecordingAtExit);
    Q_UNUSED(exitHandlerInstalled);
    if (delegate.appDependencies().daemon()->isRunning()) {
        spdlog::info("Penmark {} is counting words; records are kept in {}", PenmarkBuildInfo::version,
                     dataFolder.toStdString());
    } else {
        spdlog::warn("Penmark {} cannot observe typing yet: {}", PenmarkBuildInfo::version,
                     trust->untrustedReason().toStdString());
    }
    // A second start hands over to this one, once the tray is there to show today's digest. It ends
    // before the delegate.
    QString handoverProblem;
    const QString handoverSocket =
        PMKHandoverFolder::socketPath(PMKHandoverFolder::Places::current(), dataFolder, &handoverProblem);
    PMKHandoverServer handover(handoverSocket, [&delegate] {
        spdlog::info("another start of Penmark handed over; showing today's digest");
        if (PMKInstallsStatusItem* statusBar = delegate.appDependencies().statusBar()) {
            statusBar->showDigest();
        }
    });
    if (handoverSocket.isEmpty() || !handover.listen(&handoverProblem)) {
        spdlog::warn("a second start of Penmark cannot hand over to this one: {}",
                     handoverProblem.toStdString());
    }
    // The session bus knows the running Penmark by its application id; nothing depends on having it.
    if (QDBusConnection bus = QDBusConnection::sessionBus();
        bus.isConnected() && !bus.registerService(QString::fromLatin1(PenmarkBuildInfo::applicationId))) {
        spdlog::info("the session bus name {} is taken: {}", PenmarkBuildInfo::applicationId,
                     bus.lastError().message().toStdString());
    }
    if (showDigestOnceStarted_) {
        if (PMKInstallsStatusItem* statusBar = delegate.appDependencies().statusBar()) {
            // A moment later: a tray that embeds the icon has placed it, and the digest opens below it.
            QTimer::singleShot(std::chrono::seconds(1), &app, [statusBar] { statusBar->showDigest(); });
        }
    }

    // Ctrl+Q in a window asks first while one is open.
    PMKQuitPolicy quitPolicy([] { return PMKQuitPolicy::confirmQuitWithAlert(); },
                             [] { PMKQuitPolicy::quitAtOnce(); });
    // The desktop's logout: save first; the session then ends the program (a signal or the quit below).
    // The session manager is asked never to start Penmark again by itself: the autostart entry does that,
    // as the user answered (a user who declined starting at login is not started at login behind it).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&recording](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        recording.recorder().save();
    });
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &app,
                     [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&delegate] { delegate.applicationWillTerminate(); });

    int status = quitRequested ? 0 : QApplication::exec();
    delegate.applicationWillTerminate();
    runningRecording = nullptr;
    if (const QStringList unsaved = recording.unsavedRecordFiles(); !unsaved.isEmpty()) {
        spdlog::error("Penmark stopped counting, but today's counts could not be saved to {} in {}",
                      unsaved.join(QStringLiteral(", ")).toStdString(), dataFolder.toStdString());
        status = status != 0 ? status : 1;
    } else {
        spdlog::info("Penmark stopped counting; today's counts are saved");
    }
    // A setting changed just before the quit is written too (a failure says so in the log).
    static_cast<void>(MBXUserDefaults::standardUserDefaults()->synchronize());
    if (endOnceSaved_) {
        // Nothing else needs to end in order: what is left (a document's count waiting in the kernel on a
        // mount that stopped answering, the windows, the display's connection) goes with the process.
        endOnceSaved_(status);
    }
    return status;
}
