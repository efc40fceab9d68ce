#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/e2e/FakeStatusNotifierWatcher.h"
#include "tests/e2e/LaunchQuestion.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray watchedTerminal = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>debian-xterm</key>
	<dict>
		<key>id</key>
		<string>debian-xterm</string>
		<key>name</key>
		<string>XTerm</string>
	</dict>
</dict>
</plist>
)";

class PenmarkTrayEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (const QString missing = XvfbServer::missingDesktopProgram(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is needed";
        }
        if (!QFile::exists("/usr/share/applications/debian-xterm.desktop")) {
            GTEST_SKIP() << "the xterm package's desktop file is needed";
        }
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
        ASSERT_TRUE(QDir().mkpath(home.filePath("data/Penmark")));
        QFile applications(home.filePath("data/Penmark/applications.plist"));
        ASSERT_TRUE(applications.open(QIODevice::WriteOnly));
        applications.write(watchedTerminal);
    }

    void TearDown() override {
        for (auto* process :
             {penmark.get(), terminal.get(), tray.get(), windowManager.get(), sessionBus.get()}) {
            if (process != nullptr) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("SPDLOG_LEVEL", "debug");
        // Without a session bus of the test's own, the tray is the X11 one.
        environment.insert("DBUS_SESSION_BUS_ADDRESS",
                           sessionBusAddress.isEmpty() ? "disabled:" : sessionBusAddress);
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("SESSION_MANAGER");
        return environment;
    }

    bool startSessionBus() {
        sessionBus = std::make_unique<QProcess>();
        sessionBus->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!sessionBus->waitForStarted(5000) || !sessionBus->waitForReadyRead(5000)) {
            return false;
        }
        processEventsUntil([&] { return sessionBus->canReadLine() || !sessionBus->waitForReadyRead(20); },
                           5000);
        sessionBusAddress = QString::fromLatin1(sessionBus->readLine()).trimmed();
        return !sessionBusAddress.isEmpty();
    }

    void startPenmark() {
        penmark = std::make_unique<QProcess>();
        penmark->setProcessEnvironment(environment());
        penmark->setProcessChannelMode(QProcess::MergedChannels);
        penmark->start(PENMARK_EXECUTABLE, {});
        ASSERT_TRUE(penmark->waitForStarted(5000));
    }

    bool waitForOutput(const QByteArray& text, int timeoutMs = 15000) {
        return processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                output.append(penmark->readAll());
                return output.contains(text);
            },
            timeoutMs);
    }

    // The visible windows of a class or name; empty when there is none.
    QStringList visibleWindows(const QStringList& search) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", QStringList{"search", "--onlyvisible"} + search);
        xdotool.waitForFinished(5000);
        return QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    void screenshot(const QString& name) const {
        // Kept in the test's build folder as an artefact.
        if (!XvfbServer::haveProgram("import")) {
            return;
        }
        server.run("import", {"-window", "root", QDir::current().filePath(name)});
    }

    // The newest stored word count of a monitored document, or what sqlite3 said.
    QString newestDocumentCount() const {
        QProcess sqlite;
        sqlite.start("sqlite3",
                     {home.filePath("data/Penmark/FileWordCount.sqlite"),
                      "SELECT word_count FROM file_word_count ORDER BY date DESC, id DESC LIMIT 1;"});
        sqlite.waitForFinished(5000);
        return QString::fromUtf8(sqlite.readAll()).trimmed();
    }

    static void writeFile(const QString& path, const QByteArray& contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    QSize windowSize(const QString& window) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", {"getwindowgeometry", "--shell", window});
        xdotool.waitForFinished(5000);
        QSize size;
        for (const QString& line : QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n')) {
            if (line.startsWith("WIDTH=")) {
                size.setWidth(line.mid(6).toInt());
            } else if (line.startsWith("HEIGHT=")) {
                size.setHeight(line.mid(7).toInt());
            }
        }
        return size;
    }

    // Opens the tray item's context menu and chooses its n-th item (1 is the first) by keyboard.
    void chooseFromContextMenu(const QString& icon, int item) {
        ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icon, "10", "10", "click", "3"}), 0);
        processEventsFor(400);
        QStringList keys{"key", "--delay", "60"};
        for (int i = 0; i < item; ++i) {
            keys << "Down";
        }
        keys << "Return";
        ASSERT_EQ(server.run("xdotool", keys), 0);
    }

    // The first visible window of exactly that name once one is shown; empty when none came in time.
    QString waitForWindow(const QString& name, int timeoutMs = 10000) {
        QStringList windows;
        processEventsUntil(
            [&] {
                windows = visibleWindows({"--name", "^" + name + "$"});
                return !windows.isEmpty();
            },
            timeoutMs);
        return windows.value(0);
    }

    // Waits for a window of that name to be shown, keeps a picture of the screen, and closes it.
    void expectWindow(const QString& name, const QString& picture) {
        const QString window = waitForWindow(name);
        ASSERT_FALSE(window.isEmpty()) << name.toStdString() << "\n" << output.toStdString();
        processEventsFor(500);
        screenshot(picture);
        ASSERT_EQ(
            server.run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+w"}),
            0);
        server.run("xdotool", {"windowclose", window});
        processEventsFor(300);
    }

    QTemporaryDir home;
    XvfbServer server;
    QString sessionBusAddress;
    QByteArray output;
    std::unique_ptr<QProcess> sessionBus;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> tray;
    std::unique_ptr<QProcess> terminal;
    std::unique_ptr<QProcess> penmark;
};

TEST_F(PenmarkTrayEndToEndTest, TheXEmbedTrayShowsTheTotalAndTheDigest) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    tray = server.launch("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                    "24", "--SetDockType", "true", "--transparent", "false"});
    terminal = server.launch("xterm", {"-e", "sh", "-c", "cat > /dev/null"});
    ASSERT_TRUE(processEventsUntil([&] { return !visibleWindows({"--class", "xterm"}).isEmpty(); }, 10000));
    const QString terminalWindow = visibleWindows({"--class", "xterm"}).front();

    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(waitForOutput("Status item tooltip: 0 words")) << output.toStdString();
    // The icon is embedded in the tray: a visible window of penmark's, 22 pixels or so.
    QStringList icons;
    ASSERT_TRUE(processEventsUntil(
        [&] {
            icons = visibleWindows({"--class", "penmark"});
            return !icons.isEmpty();
        },
        10000))
        << output.toStdString();

    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", "quiet harbor lanterns glow "}), 0);
    ASSERT_TRUE(waitForOutput("Status item tooltip: 4 words")) << output.toStdString();

    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    ASSERT_TRUE(waitForOutput("Digest opened: 4 words today")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "Penmark: Today"}).isEmpty();
        },
        5000));
    processEventsFor(300);
    screenshot("digest-xembed.png");

    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--name", "Penmark: Today"}).isEmpty();
        },
        5000));

    // Opened again, a second click on the icon closes it.
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "Penmark: Today"}).isEmpty();
        },
        5000));
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    EXPECT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--name", "Penmark: Today"}).isEmpty();
        },
        5000));
    processEventsFor(500);
    EXPECT_TRUE(visibleWindows({"--name", "Penmark: Today"}).isEmpty());
}

TEST_F(PenmarkTrayEndToEndTest, AStatusNotifierItemRegistersAndActivatingItOpensTheDigest) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is needed";
    }
    ASSERT_TRUE(startSessionBus());
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress, "tray-test");
    ASSERT_TRUE(bus.isConnected());
    FakeStatusNotifierWatcher watcher;
    ASSERT_TRUE(bus.registerVirtualObject("/StatusNotifierWatcher", &watcher));
    ASSERT_TRUE(bus.registerService(watcherService));

    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 10000))
        << output.toStdString();
    const QString item = watcher.registeredItems.front();

    QDBusMessage toolTip =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get");
    toolTip << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
    const QDBusMessage reply = bus.call(toolTip, QDBus::Block, 5000);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();

    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
    activate << 100 << 10;
    bus.call(activate, QDBus::NoBlock);
    EXPECT_TRUE(waitForOutput("Digest opened: 0 words today")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "Penmark: Today"}).isEmpty();
        },
        5000));
    screenshot("digest-statusnotifier.png");
    bus.unregisterService(watcherService);
    QDBusConnection::disconnectFromBus("tray-test");
}

TEST_F(PenmarkTrayEndToEndTest, TheWholeApplicationCountsOpensItsWindowsThroughTheTrayAndQuitsFromIt) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    tray = server.launch("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                    "24", "--SetDockType", "true", "--transparent", "false"});
    terminal = server.launch("xterm", {"-e", "sh", "-c", "cat > /dev/null"});
    ASSERT_TRUE(processEventsUntil([&] { return !visibleWindows({"--class", "xterm"}).isEmpty(); }, 10000));
    const QString terminalWindow = visibleWindows({"--class", "xterm"}).front();

    startPenmark();
    ASSERT_TRUE(waitForOutput("Status item tooltip: 0 words")) << output.toStdString();
    QStringList icons;
    ASSERT_TRUE(processEventsUntil(
        [&] {
            icons = visibleWindows({"--class", "penmark"});
            return !icons.isEmpty();
        },
        10000));
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", "seven small birds sing "}), 0);
    ASSERT_TRUE(waitForOutput("Status item tooltip: 4 words")) << output.toStdString();

    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    ASSERT_TRUE(waitForOutput("Digest opened: 4 words today")) << output.toStdString();
    processEventsFor(300);
    screenshot("application-digest.png");
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    processEventsFor(300);

    // Ctrl+Q in a window asks first; Escape keeps everything as it was.
    chooseFromContextMenu(icons.front(), 2);
    const QString statistics = waitForWindow("Statistics");
    ASSERT_FALSE(statistics.isEmpty()) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", statistics, "key", "ctrl+q"}), 0);
    const QString question = waitForWindow("Penmark", 5000);
    ASSERT_FALSE(question.isEmpty()) << output.toStdString();
    processEventsFor(300);
    screenshot("application-quit-question.png");
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(processEventsUntil([&] { return visibleWindows({"--name", "^Penmark$"}).isEmpty(); }, 5000));
    EXPECT_EQ(penmark->state(), QProcess::Running);
    expectWindow("Statistics", "application-statistics.png");
    chooseFromContextMenu(icons.front(), 5);
    expectWindow("About Penmark", "application-about.png");
    chooseFromContextMenu(icons.front(), 1);
    expectWindow("History", "application-history.png");
    chooseFromContextMenu(icons.front(), 4);
    expectWindow("General", "application-preferences.png");
    // A document added in the file-monitoring window is counted at once, and again when the digest opens
    // after it changed.
    const QString document = home.filePath("chapter one.txt");
    writeFile(document, "It was a dark night.\n");
    chooseFromContextMenu(icons.front(), 3);
    const QString monitoring = waitForWindow("Monitored Documents");
    ASSERT_FALSE(monitoring.isEmpty()) << output.toStdString();
    processEventsFor(300);
    const QSize size = windowSize(monitoring);
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", monitoring, "60",
                                     QString::number(size.height() - 28), "click", "1"}),
              0);
    const QString openPanel = waitForWindow("Add Files to Monitor");
    ASSERT_FALSE(openPanel.isEmpty()) << output.toStdString();
    processEventsFor(500);
    ASSERT_EQ(
        server.run("xdotool", {"windowactivate", "--sync", openPanel, "type", "--delay", "20", document}), 0);
    ASSERT_EQ(server.run("xdotool", {"key", "Return"}), 0);
    ASSERT_TRUE(processEventsUntil([&] { return newestDocumentCount() == "5"; }, 10000))
        << newestDocumentCount().toStdString() << "\n"
        << output.toStdString();
    processEventsFor(300);
    screenshot("application-file-monitoring.png");
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", monitoring, "key", "ctrl+w"}), 0);

    writeFile(document, "It was a dark and stormy night.\n");
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    EXPECT_TRUE(processEventsUntil([&] { return newestDocumentCount() == "7"; }, 10000))
        << newestDocumentCount().toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    processEventsFor(300);

    // Quitting from the tray's menu never asks, and saves the day.
    chooseFromContextMenu(icons.front(), 7);
    ASSERT_TRUE(penmark->waitForFinished(10000)) << output.toStdString();
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
    EXPECT_TRUE(QDir(home.filePath("state/Penmark/logs")).entryList({"penmark_*.log"}).size() == 1);

    // The document store is in Penmark's own folder, not loose in the shared one.
    EXPECT_TRUE(QFile::exists(home.filePath("data/Penmark/FileWordCount.sqlite")));
    EXPECT_FALSE(QFile::exists(home.filePath("data/FileWordCount.sqlite")));

    // A restart shows what was counted.
    output.clear();
    startPenmark();
    EXPECT_TRUE(waitForOutput("Status item tooltip: 4 words")) << output.toStdString();
}

} // namespace

namespace {

TEST_F(PenmarkTrayEndToEndTest, AQuitSignalWhileTheLaunchQuestionIsOpenEndsPenmarkThroughItsShutdown) {
    // A first launch: the question whether to start at login is open when the session ends.
    QSettings(home.filePath("config/Penmark/Penmark.conf"), QSettings::IniFormat)
        .remove(QStringLiteral("PMKDidAskForLaunchSettings-v1.4.0"));
    startPenmark();
    ASSERT_FALSE(waitForWindow("Penmark").isEmpty()) << output.toStdString();
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
}

} // namespace
