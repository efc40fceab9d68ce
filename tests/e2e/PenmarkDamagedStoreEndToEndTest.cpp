#include "tests/e2e/TrayDesktopTest.h"

#include <QFileInfo>

namespace {

using PenmarkDamagedStoreEndToEndTest = TrayDesktopTest;

QString activeWindow(const XvfbServer& server) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", server.displayName());
    xdotool.setProcessEnvironment(environment);
    xdotool.start("xdotool", {"getactivewindow"});
    xdotool.waitForFinished(5000);
    return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
}

// A document store that is no SQLite file: Penmark starts counting at once, keeps the file aside, says so
// in a message that leaves the keyboard with the terminal the user types in, and quits normally.
TEST_F(PenmarkDamagedStoreEndToEndTest, AGarbageStoreIsKeptAsideToldOnceAndTypingIsCountedThroughout) {
    if (!XvfbServer::haveProgram("trayer") || !XvfbServer::haveProgram("sqlite3")) {
        GTEST_SKIP() << "trayer and sqlite3 are needed";
    }
    const QString store = home.filePath("data/Penmark/FileWordCount.sqlite");
    writeFile(store, QByteArray(16384, 'g'));
    writeFile(store + "-wal", "an old log");
    startTray();
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);

    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    const QString notice = waitForWindow("Document Store - Penmark");
    ASSERT_FALSE(notice.isEmpty()) << output.toStdString();
    processEventsFor(500);
    screenshot("damaged-store-notice.png");

    // The message came without taking the keyboard: what is typed next goes on into the terminal and
    // is counted, and a space or Return typed there presses nothing in the message.
    EXPECT_EQ(activeWindow(server), terminalWindow);
    ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", "steady words keep coming in\n"}), 0);
    ASSERT_TRUE(waitForOutput("Status item tooltip: 5 words")) << output.toStdString();
    EXPECT_TRUE(windowIsShown("Document Store - Penmark"));
    EXPECT_EQ(visibleWindows({"--name", "^Document Store - Penmark$"}).size(), 1);
    typeInTerminal(terminalWindow, "and more after that ", 9);

    const QStringList kept =
        QDir(home.filePath("data/Penmark")).entryList({"FileWordCount.sqlite.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 3) << kept.join(' ').toStdString();
    EXPECT_TRUE(kept.at(1).endsWith("-shm"));
    QFile keptLog(home.filePath("data/Penmark/" + kept.at(2)));
    ASSERT_TRUE(keptLog.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptLog.readAll(), "an old log");
    QFile keptStore(home.filePath("data/Penmark/" + kept.at(0)));
    ASSERT_TRUE(keptStore.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptStore.readAll(), QByteArray(16384, 'g'));
    QProcess sqlite;
    sqlite.start("sqlite3", {store, "PRAGMA user_version;"});
    sqlite.waitForFinished(5000);
    EXPECT_EQ(QString::fromUtf8(sqlite.readAll()).trimmed(), "1");

    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_EQ(savedTotalToday(), 9u);
    // One message, at this start only.
    EXPECT_EQ(output.count("was damaged. It was kept aside"), 1) << output.toStdString();
}

} // namespace
