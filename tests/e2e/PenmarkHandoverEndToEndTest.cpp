#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/e2e/LaunchQuestion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Penmark in an X embedding tray beside a watched terminal, with a runtime folder of the test's own.
class PenmarkHandoverEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (const QString missing = XvfbServer::missingDesktopProgram(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is needed";
        }
        if (!XvfbServer::haveProgram("trayer")) {
            GTEST_SKIP() << "trayer is needed";
        }
        if (!QFile::exists("/usr/share/applications/debian-xterm.desktop")) {
            GTEST_SKIP() << "the xterm package's desktop file is needed";
        }
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        ASSERT_TRUE(QDir().mkpath(home.filePath("runtime")));
        ASSERT_EQ(::chmod(QFile::encodeName(home.filePath("runtime")).constData(), 0700), 0);
        ASSERT_TRUE(QDir().mkpath(home.filePath("data/Penmark")));
        QFile applications(home.filePath("data/Penmark/applications.plist"));
        ASSERT_TRUE(applications.open(QIODevice::WriteOnly));
        applications.write(watchedTerminal);
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
        tray = server.launch("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request",
                                        "--height", "24", "--SetDockType", "true", "--transparent", "false"});
    }

    void TearDown() override {
        for (auto* process : {penmark.get(), terminal.get(), tray.get(), windowManager.get()}) {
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
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        environment.insert("SPDLOG_LEVEL", "debug");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("SESSION_MANAGER");
        return environment;
    }

    void startPenmark() {
        output.clear();
        penmark = std::make_unique<QProcess>();
        penmark->setProcessEnvironment(environment());
        penmark->setProcessChannelMode(QProcess::MergedChannels);
        penmark->start(PENMARK_EXECUTABLE, {});
        ASSERT_TRUE(penmark->waitForStarted(5000));
    }

    // Starts another penmark beside the running one; true when it ended in time, having printed nothing
    // on its standard output, with exit status 0. What it printed is added to `said`.
    bool secondStartHandsOver(QByteArray* said) {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(PENMARK_EXECUTABLE, {});
        const bool ended = second.waitForStarted(5000) && second.waitForFinished(8000);
        const QByteArray out = second.readAllStandardOutput();
        said->append(out + second.readAllStandardError());
        return ended && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0 &&
               out.isEmpty();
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

    QStringList visibleWindows(const QStringList& search) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", QStringList{"search", "--onlyvisible"} + search);
        xdotool.waitForFinished(5000);
        return QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    bool digestShown() const { return !visibleWindows({"--name", "^Penmark: Today$"}).isEmpty(); }

    void screenshot(const QString& name) const {
        // Kept in the test's build folder as an artefact.
        if (XvfbServer::haveProgram("import")) {
            server.run("import", {"-window", "root", QDir::current().filePath(name)});
        }
    }

    QTemporaryDir home;
    XvfbServer server;
    QByteArray output;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> tray;
    std::unique_ptr<QProcess> terminal;
    std::unique_ptr<QProcess> penmark;
};

TEST_F(PenmarkHandoverEndToEndTest, ASecondStartShowsTheRunningOnesDigestAndAKilledOneBlocksNoStart) {
    terminal = server.launch("xterm", {"-e", "sh", "-c", "cat > /dev/null"});
    ASSERT_TRUE(processEventsUntil([&] { return !visibleWindows({"--class", "xterm"}).isEmpty(); }, 10000));
    const QString terminalWindow = visibleWindows({"--class", "xterm"}).front();

    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(waitForOutput("Status item tooltip: 0 words")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--class", "penmark"}).isEmpty();
        },
        10000))
        << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", "one two three "}), 0);
    ASSERT_TRUE(waitForOutput("Status item tooltip: 3 words")) << output.toStdString();
    EXPECT_FALSE(digestShown());

    // From a launcher: the second start ends quietly and the running one shows what it counted.
    QByteArray said;
    EXPECT_TRUE(secondStartHandsOver(&said)) << said.toStdString();
    EXPECT_TRUE(waitForOutput("another start of Penmark handed over")) << output.toStdString();
    EXPECT_TRUE(waitForOutput("Digest opened: 3 words today")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return digestShown(); }, 5000)) << output.toStdString();
    processEventsFor(300);
    screenshot("handover-digest.png");

    // Once more while the digest is open: it stays open.
    EXPECT_TRUE(secondStartHandsOver(&said)) << said.toStdString();
    processEventsFor(800);
    EXPECT_TRUE(digestShown());
    output.append(penmark->readAll());
    EXPECT_FALSE(output.contains("Status item tooltip: 4 words")) << output.toStdString();
    EXPECT_EQ(penmark->state(), QProcess::Running);

    // Killed, Penmark leaves its lock and its socket behind; neither blocks the next start, which in
    // turn takes hand-overs.
    penmark->kill();
    ASSERT_TRUE(penmark->waitForFinished(5000));
    EXPECT_FALSE(QDir(home.filePath("runtime/penmark")).entryList({"*.socket"}, QDir::System).isEmpty());
    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(waitForOutput("Status item tooltip:")) << output.toStdString();
    // A window of Penmark's that is open comes forward with the digest.
    QStringList icons;
    ASSERT_TRUE(processEventsUntil(
        [&] {
            icons = visibleWindows({"--class", "penmark"});
            return !icons.isEmpty();
        },
        10000));
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "3"}), 0);
    processEventsFor(400);
    ASSERT_EQ(
        server.run("xdotool", {"key", "--delay", "60", "Down", "Down", "Down", "Down", "Down", "Return"}), 0);
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "^About Penmark$"}).isEmpty();
        },
        10000))
        << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    // The About window has lost the focus to the terminal by the time the user starts Penmark again.
    processEventsFor(500);
    EXPECT_TRUE(secondStartHandsOver(&said)) << said.toStdString();
    EXPECT_FALSE(said.contains("already running")) << said.toStdString();
    EXPECT_TRUE(waitForOutput("Digest opened:")) << output.toStdString();
    EXPECT_TRUE(processEventsUntil([&] { return digestShown(); }, 5000)) << output.toStdString();
    processEventsFor(800);
    EXPECT_TRUE(digestShown());
    EXPECT_FALSE(visibleWindows({"--name", "^About Penmark$"}).isEmpty());
    screenshot("handover-digest-and-window.png");
}

} // namespace
