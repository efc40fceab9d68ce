#include "tests/e2e/TrayDesktopTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Documents monitored by Penmark that go missing all at once, on a desktop with an XEmbed tray and a
// watched terminal.
class PenmarkMissingDocumentsEndToEndTest : public TrayDesktopTest {
protected:
    // What sqlite3 answers for a query on the document store.
    QString storeQuery(const QString& sql) const {
        QProcess sqlite;
        sqlite.start("sqlite3", {home.filePath("data/Penmark/FileWordCount.sqlite"), sql});
        sqlite.waitForFinished(5000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    QString activeWindow() const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", {"getactivewindow"});
        xdotool.waitForFinished(5000);
        return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
    }

    // Starts penmark in the folder, where its file picker opens; answers its tray icon once it is there.
    QString startPenmarkIn(const QString& folder) {
        const QString testFolder = QDir::currentPath();
        if (!QDir::setCurrent(folder)) {
            return {};
        }
        startPenmark();
        QDir::setCurrent(testFolder);
        return waitForTrayIcon();
    }

    // Adds the files of a folder through the file-monitoring window's file picker, as a user does.
    // The picker opens in the documents folder, where the documents are.
    void addDocuments(const QString& icon, const QStringList& names) {
        chooseFromContextMenu(icon, "Documents");
        QString monitoring = waitForWindow("Documents - Penmark");
        if (monitoring.isEmpty()) {
            // A menu opened on a busy machine may miss the first keys: once more.
            server.run("xdotool", {"key", "Escape"});
            chooseFromContextMenu(icon, "Documents");
            monitoring = waitForWindow("Documents - Penmark");
        }
        ASSERT_FALSE(monitoring.isEmpty()) << output.toStdString();
        processEventsFor(300);
        const QSize size = windowSize(monitoring);
        ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", monitoring, "60",
                                         QString::number(size.height() - 28), "click", "1"}),
                  0);
        const QString openPanel = waitForWindow("Add Documents to Monitor - Penmark");
        ASSERT_FALSE(openPanel.isEmpty()) << output.toStdString();
        processEventsFor(500);
        ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", openPanel}), 0);
        QStringList quoted;
        for (const QString& name : names) {
            quoted << '"' + name + '"';
        }
        ASSERT_EQ(server.run("xdotool", {"type", "--delay", "5", quoted.join(' ')}), 0);
        processEventsFor(500);
        screenshot("missing-documents-picker.png");
        ASSERT_EQ(server.run("xdotool", {"key", "Return"}), 0);
        ASSERT_TRUE(processEventsUntil(
            [&] {
                return storeQuery("SELECT count(*) FROM monitored_file;") == QString::number(names.size());
            },
            20000))
            << storeQuery("SELECT count(*) FROM monitored_file;").toStdString() << "\n"
            << output.toStdString();
        ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", monitoring, "key", "ctrl+w"}), 0);
        processEventsFor(300);
    }
};

TEST_F(PenmarkMissingDocumentsEndToEndTest, ManyDeletedDocumentsGiveOneQuestionAndSigtermChangesNone) {
    if (!XvfbServer::haveProgram("trayer") || !XvfbServer::haveProgram("sqlite3")) {
        GTEST_SKIP() << "trayer and sqlite3 are needed";
    }
    constexpr int documentCount = 50;
    // The picker opens in the documents folder, where the user keeps them.
    const QString folder = home.filePath("Documents");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList names;
    for (int i = 0; i < documentCount; ++i) {
        names << QString::number(i) + ".txt";
        writeFile(folder + "/" + names.back(), "Words of chapter " + QByteArray::number(i) + ".\n");
    }
    startTray();
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    const QString icon = startPenmarkIn(folder);
    ASSERT_FALSE(icon.isEmpty()) << output.toStdString();
    addDocuments(icon, names);
    const QString before =
        storeQuery("SELECT file_identifier, paused, group_id FROM monitored_file ORDER BY 1;");
    const QString countsBefore = storeQuery("SELECT count(*) FROM file_word_count;");

    // All of them are deleted; opening the digest refreshes, and the user goes back to the terminal.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    clickIcon(icon);
    ASSERT_TRUE(waitForOutput("Digest opened")) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    // The user writes on while the question comes by itself: it takes neither the keyboard nor a word.
    const quint64 typed = typeInTerminalWhile(
        terminalWindow, [&] { return windowIsShown("Missing Documents - Penmark"); }, 40000);
    const QString question = waitForWindow("Missing Documents - Penmark", 20000);
    ASSERT_FALSE(question.isEmpty()) << output.toStdString();
    EXPECT_EQ(activeWindow(), terminalWindow);
    ASSERT_TRUE(waitForOutput("Status item tooltip: " + QByteArray::number(typed) + " words"))
        << typed << "\n"
        << output.toStdString();
    ASSERT_TRUE(waitForOutput("monitored file(s) went missing")) << output.toStdString();
    // The search for moved files has a time budget per refresh: what it did not search is decided at a
    // later refresh, and joins the open question. (A pause first, or the click is a double click.)
    processEventsFor(1000);
    clickIcon(icon);
    ASSERT_TRUE(processEventsUntil(
        [&] {
            waitForOutput("\n", 50);
            return output.count("Digest opened") == 2;
        },
        10000))
        << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
    EXPECT_TRUE(processEventsUntil(
        [&] {
            waitForOutput("\n", 50);
            return output.count("monitored file(s) went missing") >= 2;
        },
        10000))
        << output.toStdString();
    processEventsFor(1000);
    EXPECT_EQ(visibleWindows({"--name", "^Missing Documents"}).size(), 1);
    screenshot("missing-documents-question.png");

    // The question took no keyboard: the terminal keeps it, and what is typed there is counted.
    EXPECT_EQ(activeWindow(), terminalWindow);
    ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", "still writing here "}), 0);
    EXPECT_TRUE(waitForOutput("Status item tooltip: " + QByteArray::number(typed + 3) + " words"))
        << output.toStdString();
    EXPECT_EQ(visibleWindows({"--name", "^Missing Documents"}).size(), 1);

    // Quitting with the question open leaves every document as it was.
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000)) << output.toStdString();
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_EQ(storeQuery("SELECT file_identifier, paused, group_id FROM monitored_file ORDER BY 1;"), before);
    EXPECT_EQ(storeQuery("SELECT count(*), sum(paused) FROM monitored_file;"),
              QString::number(documentCount) + "|0");
    EXPECT_EQ(storeQuery("SELECT count(*) FROM file_word_count;"), countsBefore);
}

// A monitored document on a mount that stops answering: the refresh that looks at it waits in the kernel
// for ever. Typing is counted on, and a quit saves the day and ends without waiting for that refresh.
TEST_F(PenmarkMissingDocumentsEndToEndTest, ADocumentOnAMountThatStopsAnsweringHoldsUpNoQuit) {
#ifndef PENMARK_STUCK_MOUNT
    GTEST_SKIP() << "not in sanitizer builds";
#else
    if (!XvfbServer::haveProgram("trayer") || !XvfbServer::haveProgram("sqlite3")) {
        GTEST_SKIP() << "trayer and sqlite3 are needed";
    }
    // A folder of the documents folder, where the picker opens.
    const QString folder = home.filePath("Documents/Mount");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/chapter.txt", "Words on a network drive.\n");
    const QString stuckSwitch = home.filePath("mount-stopped-answering");
    extraEnvironment.insert("LD_PRELOAD", PENMARK_STUCK_MOUNT);
    extraEnvironment.insert("PENMARK_TEST_STUCK_FOLDER", folder);
    extraEnvironment.insert("PENMARK_TEST_STUCK_SWITCH", stuckSwitch);
    startTray();
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    const QString icon = startPenmarkIn(folder);
    ASSERT_FALSE(icon.isEmpty()) << output.toStdString();
    addDocuments(icon, {"Mount/chapter.txt"});

    // The mount stops answering; opening the digest counts the documents again.
    writeFile(stuckSwitch, "");
    clickIcon(icon);
    ASSERT_TRUE(waitForOutput("Digest opened")) << output.toStdString();
    ASSERT_TRUE(waitForOutput("stuck mount: a call waits for ever on " + folder.toUtf8()))
        << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    typeInTerminal(terminalWindow, "still counting here ", 3);

    penmark->terminate();
    // Generous for a loaded machine; a quit that waits for the mount never ends.
    ASSERT_TRUE(penmark->waitForFinished(20000)) << output.append(penmark->readAll()).toStdString();
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
    EXPECT_EQ(savedTotalToday(), 3U);
#endif
}

} // namespace
