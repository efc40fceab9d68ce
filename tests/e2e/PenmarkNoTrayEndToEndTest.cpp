#include "tests/e2e/TrayDesktopTest.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A desktop with a window manager and no system tray at all: neither an XEmbed tray nor a session bus.
class PenmarkNoTrayEndToEndTest : public TrayDesktopTest {
protected:
    QStringList penmarkWindows() const { return visibleWindows({"--class", "penmark"}); }

    void expectSavedExit() {
        ASSERT_TRUE(penmark->waitForFinished(15000)) << output.toStdString();
        output.append(penmark->readAll());
        EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
    }
};

TEST_F(PenmarkNoTrayEndToEndTest, TodaysDigestOpensAsAWindowWhoseMenuQuits) {
    startPenmark();
    const QString window = waitForWindow("Today - Penmark");
    ASSERT_FALSE(window.isEmpty()) << output.toStdString();
    EXPECT_TRUE(waitForOutput("no system tray was found")) << output.toStdString();
    processEventsFor(500);
    screenshot("no-tray-digest.png");

    // It came by itself: the keyboard rests on the window, where a space opens nothing; the menu
    // button is the first stop of Tab. Quit is the menu's last item.
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", window}), 0);
    processEventsFor(300);
    const qsizetype windows = penmarkWindows().size();
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "80", "space", "Return"}), 0);
    processEventsFor(500);
    EXPECT_EQ(penmarkWindows().size(), windows) << "a typed space or Return opened something";
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "80", "Tab", "space"}), 0);
    // The menu is one more window of penmark's.
    ASSERT_TRUE(processEventsUntil([&] { return penmarkWindows().size() > windows; }, 5000));
    processEventsFor(200);
    screenshot("no-tray-digest-menu.png");
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "80", "Up", "Return"}), 0);
    expectSavedExit();
}

// The user writes in the terminal as Penmark starts (at login): its window comes without the keyboard.
TEST_F(PenmarkNoTrayEndToEndTest, TheWindowAtStartLeavesTheKeyboardToTheUsersTyping) {
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    const quint64 typed =
        typeInTerminalWhile(terminalWindow, [&] { return windowIsShown("Today - Penmark"); });
    screenshot("no-tray-digest-while-typing.png");
    EXPECT_TRUE(windowIsShown("Today - Penmark"));
    EXPECT_EQ(activeWindowId(), terminalWindow);
    const QByteArray line = "Status item tooltip: " + QByteArray::number(typed) + " words";
    EXPECT_TRUE(waitForOutput(line)) << line.toStdString() << "\n" << output.toStdString();
    // A second start brings the open window forward, and the keyboard stays in the terminal.
    const quint64 typedAgain = typeInTerminalWhileASecondStartHandsOver(terminalWindow);
    ASSERT_GT(typedAgain, 0U) << output.toStdString();
    EXPECT_TRUE(windowIsShown("Today - Penmark"));
    EXPECT_EQ(activeWindowId(), terminalWindow);
    const QByteArray total = "Status item tooltip: " + QByteArray::number(typed + typedAgain) + " words";
    EXPECT_TRUE(waitForOutput(total)) << total.toStdString() << "\n" << output.toStdString();
    penmark->terminate();
    expectSavedExit();
    EXPECT_EQ(savedTotalToday(), typed + typedAgain);
}

TEST_F(PenmarkNoTrayEndToEndTest, ClosingTheWindowKeepsPenmarkRunning) {
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startPenmark();
    const QString window = waitForWindow("Today - Penmark");
    ASSERT_FALSE(window.isEmpty()) << output.toStdString();
    ASSERT_EQ(
        server.run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+w"}), 0);
    EXPECT_TRUE(waitUntilGone("Today - Penmark")) << output.toStdString();
    processEventsFor(1000);
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->state(), QProcess::Running) << output.toStdString();
    // The user goes back to writing: the words count.
    typeInTerminal(terminalWindow, QStringLiteral("red green blue "), 3);

    // Ended the way a session ends it, the day is saved with them.
    penmark->terminate();
    expectSavedExit();
    EXPECT_EQ(savedTotalToday(), 3u);
}

TEST_F(PenmarkNoTrayEndToEndTest, ATrayThatComesLaterGetsTheIcon) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    startPenmark();
    ASSERT_FALSE(waitForWindow("Today - Penmark").isEmpty()) << output.toStdString();
    const qsizetype windows = penmarkWindows().size();
    startTray();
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
    EXPECT_TRUE(windowIsShown("Today - Penmark"));

    penmark->terminate();
    expectSavedExit();
}

// The window is this desktop's only display and stays open for hours: what is typed shows in it as it
// is counted, and a second start brings it forward with the same counts.
TEST_F(PenmarkNoTrayEndToEndTest, TheWindowShowsTheWordsAsTheyAreCounted) {
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startPenmark();
    ASSERT_FALSE(waitForWindow("Today - Penmark").isEmpty()) << output.toStdString();
    ASSERT_TRUE(waitForOutput("Digest opened: 0 words today")) << output.toStdString();
    typeInTerminal(terminalWindow, QStringLiteral("red green blue "), 3);
    EXPECT_TRUE(waitForOutput("Digest shows: 3 words today")) << output.toStdString();
    processEventsFor(300);
    screenshot("no-tray-live-counts.png");

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(PENMARK_EXECUTABLE, {});
    ASSERT_TRUE(second.waitForFinished(8000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    typeInTerminal(terminalWindow, QStringLiteral("cyan magenta "), 5);
    EXPECT_TRUE(waitForOutput("Digest shows: 5 words today")) << output.toStdString();
    EXPECT_TRUE(windowIsShown("Today - Penmark"));

    penmark->terminate();
    expectSavedExit();
    EXPECT_EQ(savedTotalToday(), 5u);
}

// An XEmbed tray killed under Penmark: the digest opens as the window, typing goes on being counted, and
// the icon comes back with the next tray.
TEST_F(PenmarkNoTrayEndToEndTest, AnXEmbedTrayThatGoesAwayBringsTheWindowAndTheNextOneTheIcon) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startTray();
    startPenmark();
    ASSERT_FALSE(waitForTrayIcon().isEmpty()) << output.toStdString();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    EXPECT_FALSE(windowIsShown("Today - Penmark"));

    tray->kill();
    ASSERT_TRUE(tray->waitForFinished(5000));
    // Looked at every 5 seconds while there is a tray.
    ASSERT_FALSE(waitForWindow("Today - Penmark", 15000).isEmpty()) << output.toStdString();
    EXPECT_TRUE(waitForOutput("the system tray went away")) << output.toStdString();
    processEventsFor(300);
    screenshot("tray-gone-window.png");
    typeInTerminal(terminalWindow, QStringLiteral("one two three "), 3);
    EXPECT_TRUE(waitForOutput("Digest shows: 3 words today")) << output.toStdString();

    const qsizetype windows = penmarkWindows().size();
    startTray();
    ASSERT_TRUE(processEventsUntil(
        [&] {
            output.append(penmark->readAll());
            return output.contains("a system tray was found") && penmarkWindows().size() > windows;
        },
        15000))
        << output.toStdString();
    processEventsFor(500);
    screenshot("tray-back-icon.png");
    typeInTerminal(terminalWindow, QStringLiteral("four "), 4);

    penmark->terminate();
    expectSavedExit();
    EXPECT_EQ(savedTotalToday(), 4u);
}

} // namespace
