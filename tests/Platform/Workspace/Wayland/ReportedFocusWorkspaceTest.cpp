#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"

#include "Platform/Workspace/Wayland/FocusReportService.h"
#include "Platform/Workspace/Wayland/KWinFocusScript.h"
#include "tests/Platform/Workspace/Wayland/FakeKWinScripting.h"
#include "tests/Support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// An applications folder with a writer's editor, named as GNOME and KDE report it.
class ReportedFocusWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("applications")));
        QFile entry(folder_.filePath(QStringLiteral("applications/org.example.Writer.desktop")));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(
            "[Desktop Entry]\nType=Application\nName=Writer\nExec=writer\nStartupWMClass=writer-bin\n");
        entry.close();
        workspace_ = std::make_shared<ReportedFocusWorkspace>(std::make_unique<DesktopApplicationIndex>(
            QStringList{folder_.filePath(QStringLiteral("applications"))}));
    }

    // The service on the bus under Penmark's name, on a connection named "penmark".
    static bool publishAsPenmark(FocusReportService& service, const PrivateSessionBus& bus) {
        QDBusConnection penmark = QDBusConnection::connectToBus(bus.address(), QStringLiteral("penmark"));
        return service.publish(penmark) && penmark.registerService(QStringLiteral("org.penmark.Penmark"));
    }

    QTemporaryDir folder_;
    std::shared_ptr<ReportedFocusWorkspace> workspace_;
};

} // namespace

TEST_F(ReportedFocusWorkspaceTest, ReportedIdsAreMatchedToDesktopEntriesAndAnEmptyReportLeavesNoneInFront) {
    EXPECT_FALSE(workspace_->frontmostApplication());
    EXPECT_FALSE(workspace_->hasReports());

    struct Case {
        QString reported;
        QString identifier;
        QString name;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("org.example.Writer.desktop"), QStringLiteral("org.example.Writer"),
         QStringLiteral("Writer")},
        {QStringLiteral("writer-bin"), QStringLiteral("org.example.Writer"), QStringLiteral("Writer")},
        {QStringLiteral("org.example.Writer"), QStringLiteral("org.example.Writer"),
         QStringLiteral("Writer")},
        {QStringLiteral("foot"), QStringLiteral("foot"), QStringLiteral("foot")},
    };
    for (const Case& c : cases) {
        workspace_->reportActiveApplication(c.reported);
        const auto front = workspace_->frontmostApplication();
        ASSERT_TRUE(front) << c.reported.toStdString();
        EXPECT_EQ(front->bundleIdentifier, c.identifier) << c.reported.toStdString();
        EXPECT_EQ(front->localizedName, c.name) << c.reported.toStdString();
    }
    EXPECT_EQ(workspace_->runningApplications().size(), 2);

    workspace_->reportActiveApplication(QString());
    EXPECT_FALSE(workspace_->frontmostApplication());
    EXPECT_TRUE(workspace_->hasReports());
}

TEST_F(ReportedFocusWorkspaceTest, AWindowWithoutApplicationIsNoneAndAClassMatchesWhateverItsCase) {
    QFile entry(folder_.filePath(QStringLiteral("applications/debian-xterm.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\nStartupWMClass=XTerm\n");
    entry.close();

    // GNOME's id for a window no desktop file claims: in front is no application, and none is offered.
    workspace_->reportActiveApplication(QStringLiteral("org.example.Writer"));
    workspace_->reportActiveApplication(QStringLiteral("window:12"));
    EXPECT_FALSE(workspace_->frontmostApplication());
    workspace_->reportActiveApplication(QStringLiteral("window:13"));
    ASSERT_EQ(workspace_->runningApplications().size(), 1);

    // KWin gives an Xwayland xterm's class as "xterm"; GNOME gives the desktop file: one application.
    for (const QString& reported : {QStringLiteral("xterm"), QStringLiteral("debian-xterm.desktop")}) {
        workspace_->reportActiveApplication(reported);
        ASSERT_TRUE(workspace_->frontmostApplication()) << reported.toStdString();
        EXPECT_EQ(workspace_->frontmostApplication()->bundleIdentifier, QStringLiteral("debian-xterm"));
    }
    EXPECT_EQ(workspace_->runningApplications().size(), 2);
}

// Penmark's own windows as each desktop names them: its desktop file's id (Wayland, KWin's hint), GNOME's
// form of it, and its window class on Xwayland in KWin's lower case and sway's own.
TEST_F(ReportedFocusWorkspaceTest, ThisProgramsOwnWindowsAreNoApplicationAndTheFirstReportIsToldOnce) {
    QFile entry(folder_.filePath(QStringLiteral("applications/org.penmark.Penmark.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Penmark\nExec=penmark\nStartupWMClass=Penmark\n");
    entry.close();
    auto center = NotificationCenter::create();
    int told = 0;
    const NotificationToken token = center->addObserver(WorkspaceFrontmostUnknownReasonDidChangeNotification,
                                                        nullptr, [&](const Notification&) { ++told; });
    ReportedFocusWorkspace workspace(std::make_unique<DesktopApplicationIndex>(
                                         QStringList{folder_.filePath(QStringLiteral("applications"))}),
                                     QStringLiteral("KDE"), center,
                                     {QStringLiteral("org.penmark.Penmark"), QStringLiteral("Penmark")});
    EXPECT_FALSE(workspace.frontmostUnknownReason().isEmpty());

    for (const QString& own :
         {QStringLiteral("org.penmark.Penmark"), QStringLiteral("org.penmark.Penmark.desktop"),
          QStringLiteral("penmark"), QStringLiteral("Penmark")}) {
        workspace.reportActiveApplication(QStringLiteral("org.example.Writer"));
        workspace.reportActiveApplication(own);
        EXPECT_FALSE(workspace.frontmostApplication()) << own.toStdString();
    }
    ASSERT_EQ(workspace.runningApplications().size(), 1);
    EXPECT_EQ(workspace.runningApplications().front().bundleIdentifier, QStringLiteral("org.example.Writer"));
    EXPECT_TRUE(workspace.frontmostUnknownReason().isEmpty());
    EXPECT_EQ(told, 1);
}

TEST_F(ReportedFocusWorkspaceTest, TheFirstReportIsToldOnceWithTheApplicationItNamesInFront) {
    QStringList frontAtFirst;
    workspace_->setFirstReportHandler([&] {
        const auto front = workspace_->frontmostApplication();
        frontAtFirst.append(front ? front->localizedName : QString());
    });
    workspace_->reportActiveApplication(QStringLiteral("org.example.Writer.desktop"));
    workspace_->reportActiveApplication(QStringLiteral("foot"));
    EXPECT_EQ(frontAtFirst, QStringList{QStringLiteral("Writer")});
}

TEST_F(ReportedFocusWorkspaceTest, EndlessDistinctReportsKeepABoundedListWithTheRecentApplications) {
    for (int i = 0; i < 20000; ++i) {
        workspace_->reportActiveApplication(QStringLiteral("flood-%1").arg(i));
    }
    workspace_->reportActiveApplication(QStringLiteral("org.example.Writer"));
    const auto seen = workspace_->runningApplications();
    EXPECT_LE(seen.size(), 64);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.back().bundleIdentifier, QStringLiteral("org.example.Writer"));
    EXPECT_EQ(seen.at(seen.size() - 2).bundleIdentifier, QStringLiteral("flood-19999"));
}

TEST_F(ReportedFocusWorkspaceTest, ReportsArriveOverTheSessionBusAsTheShellsSendThem) {
    PrivateSessionBus bus;
    if (!PrivateSessionBus::isAvailable() || !bus.start()) {
        GTEST_SKIP() << "no dbus-daemon here";
    }
    FocusReportService service(workspace_);
    ASSERT_TRUE(publishAsPenmark(service, bus));

    // The call the GNOME Shell extension and the KWin script make, from a program started from a file of
    // the Shell's name, and the same call from any other program of the session.
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString sender = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    if (sender.isEmpty()) {
        GTEST_SKIP() << "no dbus-send here";
    }
    const QString shell = programs.filePath(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(QFile::copy(sender, shell));
    const auto report = [&](const QString& program, const QString& id) {
        QProcess call;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        call.setProcessEnvironment(environment);
        call.start(program, {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                             QStringLiteral("--dest=org.penmark.Penmark"),
                             QStringLiteral("/org/penmark/Penmark/Focus"),
                             QStringLiteral("org.penmark.Penmark.Focus.ReportActiveApplication"),
                             QStringLiteral("string:") + id});
        processEventsUntil([&] { return call.state() == QProcess::NotRunning; }, 5000);
        return call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
    };
    EXPECT_TRUE(report(sender, QStringLiteral("org.example.Writer.desktop")));
    EXPECT_FALSE(workspace_->frontmostApplication());
    EXPECT_TRUE(report(shell, QStringLiteral("org.example.Writer.desktop")));
    ASSERT_TRUE(workspace_->frontmostApplication());
    EXPECT_EQ(workspace_->frontmostApplication()->localizedName, QStringLiteral("Writer"));
    EXPECT_TRUE(report(sender, QStringLiteral("stranger")));
    EXPECT_EQ(workspace_->frontmostApplication()->localizedName, QStringLiteral("Writer"));

    QDBusConnection::disconnectFromBus(QStringLiteral("penmark"));
}

TEST_F(ReportedFocusWorkspaceTest, AProgramThatFloodsTheFocusServiceIsJudgedOnceAndTheShellStillHeard) {
    PrivateSessionBus bus;
    const QString sender = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    const QString monitorProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
    if (!PrivateSessionBus::isAvailable() || !bus.start() || sender.isEmpty() || monitorProgram.isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon, dbus-send or dbus-monitor here";
    }
    FocusReportService service(workspace_);
    ASSERT_TRUE(publishAsPenmark(service, bus));

    // Every question for a caller's process, as the bus sees it.
    QProcess monitor;
    monitor.start(monitorProgram, {QStringLiteral("--address"), bus.address(),
                                   QStringLiteral("type='method_call',member='GetConnectionUnixProcessID'")});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    // The probe's own questions, which only show that the monitor listens, are left out: under load several
    // of them may still be on their way when counting starts.
    QDBusConnection probe = QDBusConnection::connectToBus(bus.address(), QStringLiteral("probe"));
    const QByteArray probeSender = "sender=" + probe.baseService().toUtf8() + " ";
    QByteArray seen;
    const auto questions = [&] {
        seen += monitor.readAllStandardOutput();
        qsizetype count = 0;
        for (const QByteArray& line : seen.split('\n')) {
            if (line.contains("member=GetConnectionUnixProcessID") && !line.contains(probeSender)) {
                ++count;
            }
        }
        return count;
    };
    const auto probed = [&] {
        seen += monitor.readAllStandardOutput();
        return seen.contains(probeSender);
    };
    ASSERT_TRUE(processEventsUntil(
        [&] {
            probe.interface()->servicePid(probe.baseService());
            monitor.waitForReadyRead(50);
            return probed();
        },
        10000));
    const qsizetype before = questions();

    // Another program of the session calls again and again, with ever new ids.
    QDBusConnection stranger = QDBusConnection::connectToBus(bus.address(), QStringLiteral("stranger"));
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < 500; ++i) {
        QDBusMessage report = QDBusMessage::createMethodCall(
            QStringLiteral("org.penmark.Penmark"), QStringLiteral("/org/penmark/Penmark/Focus"),
            QStringLiteral("org.penmark.Penmark.Focus"), QStringLiteral("ReportActiveApplication"));
        report << QStringLiteral("flood-%1").arg(i);
        calls.push_back(stranger.asyncCall(report, 30000));
    }
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return std::all_of(calls.begin(), calls.end(),
                               [](const auto& call) { return call.isFinished(); });
        },
        30000));
    EXPECT_FALSE(workspace_->frontmostApplication());

    // The Shell's report is heeded after it.
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString shell = programs.filePath(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(QFile::copy(sender, shell));
    QProcess call;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    call.setProcessEnvironment(environment);
    call.start(shell,
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.penmark.Penmark"), QStringLiteral("/org/penmark/Penmark/Focus"),
                QStringLiteral("org.penmark.Penmark.Focus.ReportActiveApplication"),
                QStringLiteral("string:org.example.Writer.desktop")});
    ASSERT_TRUE(processEventsUntil([&] { return call.state() == QProcess::NotRunning; }, 10000));
    ASSERT_TRUE(workspace_->frontmostApplication());
    EXPECT_EQ(workspace_->frontmostApplication()->localizedName, QStringLiteral("Writer"));

    // One question for the stranger, one for the Shell.
    processEventsUntil(
        [&] {
            monitor.waitForReadyRead(50);
            return questions() - before >= 2;
        },
        2000);
    EXPECT_EQ(questions() - before, 2);
    monitor.kill();
    monitor.waitForFinished(3000);
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
    QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    QDBusConnection::disconnectFromBus(QStringLiteral("penmark"));
}

TEST(KWinFocusScriptTest, ReplacesAnEarlierRunsScriptAndStartsTheOneThisProgramCarries) {
    ensureCoreApplication();
    PrivateSessionBus bus;
    if (!PrivateSessionBus::isAvailable() || !bus.start()) {
        GTEST_SKIP() << "no dbus-daemon here";
    }
    QDBusConnection kwin = QDBusConnection::connectToBus(bus.address(), QStringLiteral("kwin"));
    FakeKWinScripting scripting;
    ASSERT_TRUE(kwin.registerObject(QStringLiteral("/Scripting"), &scripting,
                                    QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(kwin.registerService(QStringLiteral("org.kde.KWin")));
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());

    bool loaded = false;
    std::atomic<bool> done = false;
    QDBusConnection penmark = QDBusConnection::connectToBus(bus.address(), QStringLiteral("penmark"));
    std::thread loader([&] {
        loaded = KWinFocusScript::loadFromFolder(penmark, runtime.path());
        done = true;
    });
    processEventsUntil([&] { return done.load(); }, 10000);
    loader.join();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(scripting.calls,
              (QStringList{QStringLiteral("unloadScript penmark-focus"),
                           QStringLiteral("loadScript penmark-focus"), QStringLiteral("start")}));
    EXPECT_TRUE(scripting.loadedText.contains(QStringLiteral("ReportActiveApplication")));
    EXPECT_FALSE(scripting.loadedText.contains(QStringLiteral("caption")));

    const QString file = QDir(runtime.path()).filePath(QStringLiteral("penmark-focus.js"));
    EXPECT_TRUE(QFile::exists(file));

    // At quit the script leaves KWin and its file the runtime folder.
    done = false;
    std::thread unloader([&] {
        KWinFocusScript::unloadFromFolder(penmark, runtime.path());
        done = true;
    });
    processEventsUntil([&] { return done.load(); }, 10000);
    unloader.join();
    EXPECT_EQ(scripting.calls.back(), QStringLiteral("unloadScript penmark-focus"));
    EXPECT_FALSE(QFile::exists(file));

    QDBusConnection::disconnectFromBus(QStringLiteral("penmark"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kwin"));
}
