#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/e2e/LaunchQuestion.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A desktop with a window manager and no system tray at all: neither an XEmbed tray nor a session bus.
class PenmarkNoTrayEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (const QString missing = XvfbServer::missingDesktopProgram(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is needed";
        }
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
    }

    void TearDown() override {
        for (auto* process : {penmark.get(), tray.get(), windowManager.get()}) {
            if (process != nullptr) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    void startPenmark() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("SESSION_MANAGER");
        penmark = std::make_unique<QProcess>();
        penmark->setProcessEnvironment(environment);
        penmark->setProcessChannelMode(QProcess::MergedChannels);
        penmark->start(PENMARK_EXECUTABLE, {});
        ASSERT_TRUE(penmark->waitForStarted(5000));
    }

    // The visible windows of penmark's class: its windows and its tray icon.
    QStringList penmarkWindows() const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", {"search", "--onlyvisible", "--class", "penmark"});
        xdotool.waitForFinished(5000);
        return QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The visible window of exactly that name once one is shown; empty when none came in time.
    QString waitForWindow(const QString& name, int timeoutMs = 15000) {
        QString window;
        processEventsUntil(
            [&] {
                output.append(penmark->readAll());
                QProcess xdotool;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert("DISPLAY", server.displayName());
                xdotool.setProcessEnvironment(env);
                xdotool.start("xdotool", {"search", "--onlyvisible", "--name", "^" + name + "$"});
                xdotool.waitForFinished(5000);
                window = QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n').value(0).trimmed();
                return !window.isEmpty();
            },
            timeoutMs);
        return window;
    }

    bool waitUntilGone(const QString& name) {
        return processEventsUntil([&] { return waitForWindow(name, 0).isEmpty(); }, 5000);
    }

    void screenshot(const QString& name) const {
        // Kept in the test's build folder as an artefact.
        if (XvfbServer::haveProgram("import")) {
            server.run("import", {"-window", "root", QDir::current().filePath(name)});
        }
    }

    void expectSavedExit() {
        ASSERT_TRUE(penmark->waitForFinished(15000)) << output.toStdString();
        output.append(penmark->readAll());
        EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
    }

    QTemporaryDir home;
    XvfbServer server;
    QByteArray output;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> tray;
    std::unique_ptr<QProcess> penmark;
};

TEST_F(PenmarkNoTrayEndToEndTest, TodaysDigestOpensAsAWindowWhoseMenuQuits) {
    startPenmark();
    const QString window = waitForWindow("Penmark: Today");
    ASSERT_FALSE(window.isEmpty()) << output.toStdString();
    EXPECT_TRUE(output.contains("no system tray was found")) << output.toStdString();
    processEventsFor(500);
    screenshot("no-tray-digest.png");

    // The menu button is the window's first stop for the keyboard; Quit is the menu's seventh item.
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", window}), 0);
    processEventsFor(300);
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "80", "space"}), 0);
    processEventsFor(400);
    screenshot("no-tray-digest-menu.png");
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "60", "Down", "Down", "Down", "Down", "Down", "Down",
                                     "Down", "Return"}),
              0);
    expectSavedExit();
}

TEST_F(PenmarkNoTrayEndToEndTest, ClosingTheWindowKeepsPenmarkRunning) {
    startPenmark();
    const QString window = waitForWindow("Penmark: Today");
    ASSERT_FALSE(window.isEmpty()) << output.toStdString();
    ASSERT_EQ(
        server.run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+w"}), 0);
    EXPECT_TRUE(waitUntilGone("Penmark: Today")) << output.toStdString();
    processEventsFor(1000);
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->state(), QProcess::Running) << output.toStdString();

    // Ended the way a session ends it, the day is saved.
    penmark->terminate();
    expectSavedExit();
}

TEST_F(PenmarkNoTrayEndToEndTest, ATrayThatComesLaterGetsTheIcon) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    startPenmark();
    ASSERT_FALSE(waitForWindow("Penmark: Today").isEmpty()) << output.toStdString();
    const qsizetype windows = penmarkWindows().size();
    tray = server.launch("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                    "24", "--SetDockType", "true", "--transparent", "false"});
    // Looked for every 5 seconds while there is no tray.
    ASSERT_TRUE(processEventsUntil(
        [&] {
            output.append(penmark->readAll());
            return output.contains("a system tray was found") && penmarkWindows().size() > windows;
        },
        15000))
        << output.toStdString();
    processEventsFor(500);
    screenshot("no-tray-then-tray.png");
    // The window stays open until it is closed.
    EXPECT_FALSE(waitForWindow("Penmark: Today", 0).isEmpty());

    penmark->terminate();
    expectSavedExit();
}

} // namespace
