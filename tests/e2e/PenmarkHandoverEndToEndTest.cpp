#include "tests/e2e/TrayDesktopTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Penmark in an XEmbed tray beside a watched terminal, with a runtime folder of the test's own.
class PenmarkHandoverEndToEndTest : public TrayDesktopTest {
protected:
    void SetUp() override {
        TrayDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (!XvfbServer::haveProgram("trayer")) {
            GTEST_SKIP() << "trayer is needed";
        }
        startTray();
    }

    // Starts another penmark beside the running one; true when it ended in time, having printed nothing
    // on its standard output, with exit status 0. What it printed is added to `said`.
    bool secondStartHandsOver(QByteArray* said, const QStringList& arguments = {}) {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(PENMARK_EXECUTABLE, arguments);
        const bool ended = second.waitForStarted(5000) && second.waitForFinished(8000);
        const QByteArray out = second.readAllStandardOutput();
        said->append(out + second.readAllStandardError());
        return ended && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0 &&
               out.isEmpty();
    }

    bool digestShown() const { return windowIsShown("Today - Penmark"); }
};

TEST_F(PenmarkHandoverEndToEndTest, ShowStartsPenmarkWithTodaysDigestAndShowsItAgainWhenRunning) {
    startPenmark({QStringLiteral("--show")});
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return digestShown(); }, 10000)) << output.toStdString();
    processEventsFor(300);
    screenshot("show-at-start.png");
    // It came by itself, as a window without the keyboard; the user takes it and closes it with Escape
    // (again, should the window manager not have given it the keyboard in time).
    for (int attempt = 0; attempt < 3 && digestShown(); ++attempt) {
        server.run("xdotool",
                   {"windowactivate", "--sync", waitForWindow("Today - Penmark"), "key", "Escape"});
        waitUntilGone("Today - Penmark", 2000);
    }
    ASSERT_FALSE(digestShown());

    QByteArray said;
    EXPECT_TRUE(secondStartHandsOver(&said, {QStringLiteral("--show")})) << said.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return digestShown(); }, 5000)) << output.toStdString();
    EXPECT_EQ(penmark->state(), QProcess::Running);
}

// A second start (autostart, a restored session) while the user writes: the digest comes without the
// keyboard, and a typed space or Return opens nothing of it.
TEST_F(PenmarkHandoverEndToEndTest, TheDigestASecondStartShowsLeavesTheKeyboardToTheUsersTyping) {
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startPenmark();
    ASSERT_TRUE(waitForOutput("Status item tooltip: 0 words")) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(PENMARK_EXECUTABLE, QStringList());
    const quint64 typed = typeInTerminalWhile(terminalWindow, [&] { return digestShown(); });
    ASSERT_TRUE(second.waitForFinished(8000));
    EXPECT_EQ(second.exitCode(), 0);
    screenshot("second-start-digest-while-typing.png");
    EXPECT_TRUE(digestShown()) << output.toStdString();
    EXPECT_EQ(activeWindowId(), terminalWindow);
    const QByteArray line = "Status item tooltip: " + QByteArray::number(typed) + " words";
    EXPECT_TRUE(waitForOutput(line)) << line.toStdString() << "\n" << output.toStdString();
    EXPECT_FALSE(windowIsShown("History - Penmark"));
    // The digest stays open behind the terminal; the next start brings it forward, the keyboard stays.
    const quint64 typedAgain = typeInTerminalWhileASecondStartHandsOver(terminalWindow);
    ASSERT_GT(typedAgain, 0U) << output.toStdString();
    EXPECT_TRUE(digestShown()) << output.toStdString();
    EXPECT_EQ(activeWindowId(), terminalWindow);
    const QByteArray total = "Status item tooltip: " + QByteArray::number(typed + typedAgain) + " words";
    EXPECT_TRUE(waitForOutput(total)) << total.toStdString() << "\n" << output.toStdString();
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    EXPECT_EQ(savedTotalToday(), typed + typedAgain);
}

TEST_F(PenmarkHandoverEndToEndTest, ASecondStartShowsTheRunningOnesDigestAndAKilledOneBlocksNoStart) {
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());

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

    // Once more while the digest is open, as the menu entry starts it: it stays open.
    EXPECT_TRUE(secondStartHandsOver(&said, {QStringLiteral("--show")})) << said.toStdString();
    processEventsFor(800);
    EXPECT_TRUE(digestShown());
    output.append(penmark->readAll());
    EXPECT_FALSE(output.contains("Status item tooltip: 4 words")) << output.toStdString();
    EXPECT_EQ(penmark->state(), QProcess::Running);
    // Closed, the digest the hand-over showed leaves the counting as it was.
    ASSERT_EQ(server.run("xdotool",
                         {"windowactivate", "--sync", waitForWindow("Today - Penmark"), "key", "Escape"}),
              0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    typeInTerminal(terminalWindow, QStringLiteral("four five six "), 6);

    // Killed, Penmark leaves its lock and its socket behind; neither blocks the next start, which in
    // turn takes hand-overs.
    penmark->kill();
    ASSERT_TRUE(penmark->waitForFinished(5000));
    EXPECT_FALSE(QDir(home.filePath("runtime/penmark")).entryList({"*.socket"}, QDir::System).isEmpty());
    output.clear();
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
    // About is the sixth item, after "Today's Digest" and the four windows.
    ASSERT_EQ(server.run("xdotool",
                         {"key", "--delay", "60", "Down", "Down", "Down", "Down", "Down", "Down", "Return"}),
              0);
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

// A new user's first start: the question whether to start at login stays open while the user goes on
// writing elsewhere and starts Penmark again from the menu.
TEST_F(PenmarkHandoverEndToEndTest, WhileTheFirstStartsQuestionIsOpenPenmarkCountsSavesAndTakesHandOvers) {
    const QString key = QStringLiteral("PMKDidAskForLaunchSettings-v1.4.0");
    QSettings(home.filePath("config/Penmark/Penmark.conf"), QSettings::IniFormat).remove(key);
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startPenmark();
    ASSERT_FALSE(waitForWindow("Start at Login - Penmark").isEmpty()) << output.toStdString();
    ASSERT_FALSE(waitForTrayIcon().isEmpty()) << output.toStdString();
    typeInTerminal(terminalWindow, QStringLiteral("one two three four "), 4);
    processEventsFor(300);
    screenshot("question-open-while-counting.png");
    EXPECT_TRUE(windowIsShown("Start at Login - Penmark"));

    QByteArray said;
    EXPECT_TRUE(secondStartHandsOver(&said)) << said.toStdString();
    EXPECT_TRUE(waitForOutput("Digest opened: 4 words today")) << output.toStdString();
    EXPECT_TRUE(processEventsUntil([&] { return digestShown(); }, 5000)) << output.toStdString();
    EXPECT_TRUE(windowIsShown("Start at Login - Penmark"));
    // The digest came by itself, without the keyboard: the user takes it and closes it.
    ASSERT_EQ(server.run("xdotool",
                         {"windowactivate", "--sync", waitForWindow("Today - Penmark"), "key", "Escape"}),
              0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    typeInTerminal(terminalWindow, QStringLiteral("five six "), 6);

    // The session ends with the question unanswered: the words are saved, the question comes again.
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_EQ(savedTotalToday(), 6u);
    EXPECT_FALSE(QSettings(home.filePath("config/Penmark/Penmark.conf"), QSettings::IniFormat).contains(key))
        << output.toStdString();

    // Asked again at the next start; the window manager's close (the title bar's button) is Cancel.
    output.clear();
    startPenmark();
    const QString question = waitForWindow("Start at Login - Penmark");
    ASSERT_FALSE(question.isEmpty()) << output.toStdString();
    ASSERT_EQ(
        server.run("xdotool", {"windowactivate", "--sync", question, "key", "--clearmodifiers", "alt+F4"}),
        0);
    EXPECT_TRUE(waitForOutput("Penmark does not start at login, as answered")) << output.toStdString();
    // The answer reaches the settings file when the program writes its settings, after that line.
    EXPECT_TRUE(processEventsUntil(
        [&] {
            return QSettings(home.filePath("config/Penmark/Penmark.conf"), QSettings::IniFormat)
                .value(key)
                .toBool();
        },
        10000))
        << output.toStdString();
}

// A program of the user's that opens the hand-over socket over and over and never speaks, with the file
// limit desktops give (1,024): the running Penmark keeps its socket and a real second start gets through.
TEST_F(PenmarkHandoverEndToEndTest, AFloodOfSilentConnectionsLeavesTheHandOverWorking) {
    penmark = std::make_unique<QProcess>();
    penmark->setProcessEnvironment(environment());
    penmark->setProcessChannelMode(QProcess::MergedChannels);
    penmark->start("sh", {"-c", "ulimit -n 1024 && exec \"$0\"", PENMARK_EXECUTABLE});
    ASSERT_TRUE(penmark->waitForStarted(5000));
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    // The hand-over socket is made a moment after counting starts.
    QStringList sockets;
    processEventsUntil(
        [&] {
            sockets = QDir(home.filePath("runtime/penmark")).entryList({"handover-*.socket"}, QDir::System);
            return !sockets.isEmpty();
        },
        5000);
    ASSERT_EQ(sockets.size(), 1) << output.toStdString();
    const QByteArray path = QFile::encodeName(home.filePath("runtime/penmark/" + sockets.front()));

    std::vector<int> flood;
    QElapsedTimer clock;
    clock.start();
    while (flood.size() < 1100 && clock.elapsed() < 20000) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            flood.push_back(fd);
        } else {
            ::close(fd);
            processEventsFor(2);
        }
    }
    processEventsFor(1000);
    EXPECT_EQ(flood.size(), 1100u);

    QByteArray said;
    EXPECT_TRUE(secondStartHandsOver(&said)) << said.toStdString();
    EXPECT_FALSE(said.contains("already running")) << said.toStdString();
    EXPECT_TRUE(waitForOutput("another start of Penmark handed over")) << output.toStdString();
    EXPECT_TRUE(processEventsUntil([&] { return digestShown(); }, 5000)) << output.toStdString();
    for (const int fd : flood) {
        ::close(fd);
    }
    EXPECT_EQ(penmark->state(), QProcess::Running);
}

// The desktop's session manager brings Penmark back as Qt registered it ("-session <id>"): the option is
// taken, and a start restored beside the running one (the autostart entry's) ends quietly.
TEST_F(PenmarkHandoverEndToEndTest, AStartRestoredByTheSessionIsTakenAndShowsNothingBesideARunningOne) {
    startPenmark({QStringLiteral("-session"), QStringLiteral("10d5c3e2a1000170000001234")});
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_FALSE(waitForTrayIcon().isEmpty()) << output.toStdString();

    QProcess restored;
    restored.setProcessEnvironment(environment());
    restored.start(PENMARK_EXECUTABLE,
                   {QStringLiteral("-session"), QStringLiteral("10d5c3e2a1000170000001234")});
    ASSERT_TRUE(restored.waitForFinished(8000));
    EXPECT_EQ(restored.exitCode(), 0) << restored.readAllStandardError().toStdString();
    EXPECT_TRUE(restored.readAllStandardOutput().isEmpty());
    processEventsFor(800);
    EXPECT_FALSE(digestShown());

    QByteArray said;
    EXPECT_TRUE(secondStartHandsOver(&said)) << said.toStdString();
    EXPECT_TRUE(processEventsUntil([&] { return digestShown(); }, 5000)) << output.toStdString();
}

} // namespace
