#include "tests/e2e/TrayDesktopTest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The terminal and a second watched application that the user removes on the way.
const QByteArray twoWatchedApplications = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>debian-xterm</key>
	<dict>
		<key>id</key>
		<string>debian-xterm</string>
		<key>name</key>
		<string>XTerm</string>
	</dict>
	<key>org.example.Scratchpad</key>
	<dict>
		<key>id</key>
		<string>org.example.Scratchpad</string>
		<key>name</key>
		<string>Scratchpad</string>
	</dict>
</dict>
</plist>
)";

const QString threeWords = QStringLiteral("red green blue ");

// A node of a menu exported over D-Bus (com.canonical.dbusmenu): its id, properties and items.
struct ExportedMenuItem {
    int id = 0;
    QVariantMap properties;
    QList<ExportedMenuItem> items;
};

ExportedMenuItem readMenuItem(const QDBusArgument& argument) {
    ExportedMenuItem item;
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.items << readMenuItem(child.variant().value<QDBusArgument>());
    }
    argument.endArray();
    argument.endStructure();
    return item;
}

// The id of the item whose label reads as given (without mnemonic marks); 0 when there is none.
int findMenuItem(const ExportedMenuItem& menu, const QString& label) {
    for (const ExportedMenuItem& item : menu.items) {
        QString text = item.properties.value("label").toString();
        text.remove('_').remove('&');
        if (text == label) {
            return item.id;
        }
        if (const int found = findMenuItem(item, label); found != 0) {
            return found;
        }
    }
    return 0;
}

// A new user's first day: Penmark starts without settings, asks its question, and the user opens and
// closes every surface of it in every way there is, going back to writing after each. Every word must
// be counted and saved.
class PenmarkJourneyEndToEndTest : public TrayDesktopTest {
protected:
    void SetUp() override {
        TrayDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // No settings at all: the first start asks whether to start at login.
        ASSERT_TRUE(QFile::remove(home.filePath("config/Penmark/Penmark.conf")));
        writeFile(home.filePath("data/Penmark/applications.plist"), twoWatchedApplications);
    }

    // Back to writing: three more words in the terminal must show in the tray.
    void writeOn(const QString& after) {
        // After a step failed, the rest of the journey only adds waiting.
        if (HasFatalFailure()) {
            return;
        }
        SCOPED_TRACE("after " + after.toStdString());
        typed += 3;
        typeInTerminal(terminalWindow, threeWords, typed);
    }

    // Answers the first start's question from the keyboard, and waits until Penmark counts.
    void answerTheQuestion(const QString& key, const QString& picture) {
        const QString question = waitForWindow("Start at Login - Penmark");
        ASSERT_FALSE(question.isEmpty()) << output.toStdString();
        processEventsFor(300);
        screenshot(picture);
        ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", question, "key", key}), 0);
        ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
        ASSERT_TRUE(waitUntilGone("Start at Login - Penmark"));
    }

    void openDigest(const QString& icon) {
        clickIcon(icon);
        ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000))
            << output.toStdString();
        processEventsFor(300);
    }

    // Opens a window from the tray's menu and closes it with Ctrl+W, then again with the window manager's
    // close (Alt+F4 in openbox, as the title bar's close button).
    void openAndCloseBothWays(const QString& icon, const QString& item, const QString& name,
                              const QString& picture) {
        chooseFromContextMenu(icon, item);
        QString window = waitForWindow(name);
        ASSERT_FALSE(window.isEmpty()) << name.toStdString() << "\n" << output.toStdString();
        processEventsFor(400);
        screenshot(picture);
        ASSERT_EQ(
            server.run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+w"}),
            0);
        ASSERT_TRUE(waitUntilGone(name)) << name.toStdString() << " stays after Ctrl+W";
        writeOn(name + " closed by Ctrl+W");

        chooseFromContextMenu(icon, item);
        window = waitForWindow(name);
        ASSERT_FALSE(window.isEmpty()) << name.toStdString() << "\n" << output.toStdString();
        processEventsFor(300);
        ASSERT_EQ(
            server.run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4"}),
            0);
        ASSERT_TRUE(waitUntilGone(name)) << name.toStdString() << " stays after its close button";
        writeOn(name + " closed by its close button");
    }

    // Quits from the tray's menu and answers the words saved today.
    void quitAndExpectEverythingSaved(const QString& icon) {
        chooseFromContextMenu(icon, "Quit Penmark");
        ASSERT_TRUE(penmark->waitForFinished(10000)) << output.toStdString();
        output.append(penmark->readAll());
        EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
        EXPECT_EQ(savedTotalToday(), typed) << output.toStdString();
        const QVariantList day =
            readRecords("app_records.plist").value(QDate::currentDate().toString("yyyy-MM-dd")).toList();
        quint64 terminalWords = 0;
        for (const QVariant& record : day) {
            if (record.toMap().value("id").toString() == "debian-xterm") {
                for (const QVariant& count : record.toMap().value("counts").toList()) {
                    terminalWords += count.toULongLong();
                }
            }
        }
        EXPECT_EQ(terminalWords, typed) << output.toStdString();
    }

    QString terminalWindow;
    quint64 typed = 0;
};

TEST_F(PenmarkJourneyEndToEndTest, EveryWordIsCountedAfterEverySurfaceOfTheXEmbedTray) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    startTray();
    terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startPenmark();
    // "Cancel": Penmark does not start at login, and counts all the same.
    answerTheQuestion("Escape", "journey-question.png");
    const QString icon = waitForTrayIcon();
    ASSERT_FALSE(icon.isEmpty()) << output.toStdString();
    writeOn("the question");

    openDigest(icon);
    screenshot("journey-digest.png");
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the digest closed by Escape");

    openDigest(icon);
    clickIcon(icon);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the digest closed by a second click");

    openDigest(icon);
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", terminalWindow, "40", "40", "click", "1"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the digest closed by a click outside");

    clickIcon(icon, 3);
    processEventsFor(400);
    screenshot("journey-menu.png");
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    processEventsFor(300);
    writeOn("the context menu dismissed");

    openAndCloseBothWays(icon, "History", "History - Penmark", "journey-history.png");
    openAndCloseBothWays(icon, "Statistics", "Statistics - Penmark", "journey-statistics.png");
    openAndCloseBothWays(icon, "Documents", "Documents - Penmark", "journey-documents.png");
    openAndCloseBothWays(icon, "Preferences…", "General - Penmark", "journey-preferences.png");
    openAndCloseBothWays(icon, "About Penmark", "About Penmark", "journey-about.png");

    // Ctrl+Q with a window open asks; "Close All Windows" closes the windows and keeps the icon.
    chooseFromContextMenu(icon, "Statistics");
    const QString statistics = waitForWindow("Statistics - Penmark");
    ASSERT_FALSE(statistics.isEmpty()) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", statistics, "key", "ctrl+q"}), 0);
    const QString quitQuestion = waitForWindow("Quit - Penmark", 5000);
    ASSERT_FALSE(quitQuestion.isEmpty()) << output.toStdString();
    processEventsFor(300);
    screenshot("journey-quit-question.png");
    // The buttons read "Close All Windows", "Quit & Stop Counting" (the default), "Cancel".
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "80", "shift+Tab", "space"}), 0);
    ASSERT_TRUE(waitForOutput("all windows closed")) << output.toStdString();
    ASSERT_TRUE(waitUntilGone("Statistics - Penmark"));
    EXPECT_EQ(penmark->state(), QProcess::Running);
    EXPECT_EQ(waitForTrayIcon(), icon) << "the tray icon stays";
    writeOn("Close All Windows");

    // The second watched application goes, with its records, after the question.
    openDigest(icon);
    // By keyboard: Tab from the menu button over the day's chart to the list, Down to its second row (the
    // terminal has more words), then Delete.
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "120", "Tab", "Tab", "Down"}), 0);
    processEventsFor(200);
    ASSERT_EQ(server.run("xdotool", {"key", "Delete"}), 0);
    const QString removal = waitForWindow("Stop Watching an Application - Penmark", 5000);
    ASSERT_FALSE(removal.isEmpty()) << output.toStdString();
    processEventsFor(300);
    screenshot("journey-removal-question.png");
    // "Cancel" is the default; "Delete" stands before it.
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "80", "shift+Tab", "space"}), 0);
    ASSERT_TRUE(waitUntilGone("Stop Watching an Application - Penmark")) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("a watched application removed");

    quitAndExpectEverythingSaved(icon);
    const QVariantMap watched = readRecords("applications.plist");
    EXPECT_TRUE(watched.contains("debian-xterm"));
    EXPECT_FALSE(watched.contains("org.example.Scratchpad"));
}

TEST_F(PenmarkJourneyEndToEndTest, EveryWordIsCountedAfterEverySurfaceOfAStatusNotifierItem) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is needed";
    }
    ASSERT_TRUE(startSessionBus());
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress, "journey");
    ASSERT_TRUE(bus.isConnected());
    FakeStatusNotifierWatcher watcher;
    ASSERT_TRUE(bus.registerVirtualObject("/StatusNotifierWatcher", &watcher));
    ASSERT_TRUE(bus.registerService(watcherService));
    terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    startPenmark();
    // "Start at Login", the button the keyboard starts at once the user turns to the question (it has no
    // default button: a Return typed for another window never answers it).
    answerTheQuestion("space", "journey-sni-question.png");
    EXPECT_TRUE(QFile::exists(home.filePath("config/autostart/penmark.desktop")));
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 10000))
        << output.toStdString();
    const QString item = watcher.registeredItems.front();
    writeOn("the question");

    // What a panel does on a click of the item, and on a click of an item of its menu.
    const auto activate = [&] {
        QDBusMessage call = QDBusMessage::createMethodCall(item, "/StatusNotifierItem",
                                                           "org.kde.StatusNotifierItem", "Activate");
        call << 100 << 10;
        bus.call(call, QDBus::Block, 5000);
    };
    const auto chooseFromMenu = [&](const QString& label) {
        QDBusMessage layout =
            QDBusMessage::createMethodCall(item, "/MenuBar", "com.canonical.dbusmenu", "GetLayout");
        layout << 0 << -1 << QStringList();
        const QDBusMessage reply = bus.call(layout, QDBus::Block, 5000);
        ASSERT_EQ(reply.arguments().size(), 2) << reply.errorMessage().toStdString();
        const int id = findMenuItem(readMenuItem(reply.arguments().at(1).value<QDBusArgument>()), label);
        ASSERT_NE(id, 0) << label.toStdString();
        QDBusMessage event =
            QDBusMessage::createMethodCall(item, "/MenuBar", "com.canonical.dbusmenu", "Event");
        event << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        bus.call(event, QDBus::Block, 5000);
    };

    activate();
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000))
        << output.toStdString();
    processEventsFor(300);
    screenshot("journey-sni-digest.png");
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the digest closed by Escape");

    activate();
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000));
    activate();
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the digest closed by a second activation");

    activate();
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000));
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", terminalWindow, "40", "40", "click", "1"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the digest closed by a click outside");

    chooseFromMenu("Statistics");
    const QString statistics = waitForWindow("Statistics - Penmark");
    ASSERT_FALSE(statistics.isEmpty()) << output.toStdString();
    processEventsFor(300);
    screenshot("journey-sni-statistics.png");
    ASSERT_EQ(
        server.run("xdotool", {"windowactivate", "--sync", statistics, "key", "--clearmodifiers", "ctrl+w"}),
        0);
    ASSERT_TRUE(waitUntilGone("Statistics - Penmark"));
    writeOn("Statistics closed");

    // The host calls the item whatever dialog of the digest is open: the dialog comes forward, the digest
    // stays, and nothing goes under the dialog.
    const QString chooserName = QStringLiteral("Select Applications to Watch - Penmark");
    const auto openDigestAndChooser = [&] {
        activate();
        ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000))
            << output.toStdString();
        processEventsFor(300);
        // Tab from the menu button over the day's chart and the list to "+", then its menu's first item.
        ASSERT_EQ(server.run("xdotool", {"key", "--delay", "120", "Tab", "Tab", "Tab", "space"}), 0);
        processEventsFor(400);
        ASSERT_EQ(server.run("xdotool", {"key", "--delay", "120", "Down", "Return"}), 0);
        ASSERT_FALSE(waitForWindow(chooserName).isEmpty()) << output.toStdString();
        processEventsFor(300);
    };
    const auto answerWith = [&](const QString& name, const QStringList& keys) {
        const QString window = waitForWindow(name, 5000);
        ASSERT_FALSE(window.isEmpty()) << name.toStdString() << "\n" << output.toStdString();
        ASSERT_EQ(server.run("xdotool",
                             QStringList{"windowactivate", "--sync", window, "key", "--delay", "80"} + keys),
                  0);
        ASSERT_TRUE(waitUntilGone(name)) << name.toStdString() << "\n" << output.toStdString();
    };

    openDigestAndChooser();
    activate();
    processEventsFor(500);
    screenshot("journey-sni-chooser-activated.png");
    ASSERT_EQ(penmark->state(), QProcess::Running) << output.toStdString();
    EXPECT_TRUE(windowIsShown(chooserName));
    answerWith(chooserName, {"Escape"});
    // The digest is back once the chooser is over; Escape closes it.
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000))
        << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the item activated while the chooser was open");

    // The removal question: the item activated, then "Delete" (before "Cancel", the default).
    activate();
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000));
    processEventsFor(300);
    ASSERT_EQ(server.run("xdotool", {"key", "--delay", "120", "Tab", "Tab", "Down"}), 0);
    processEventsFor(200);
    ASSERT_EQ(server.run("xdotool", {"key", "Delete"}), 0);
    ASSERT_FALSE(waitForWindow("Stop Watching an Application - Penmark", 5000).isEmpty())
        << output.toStdString();
    activate();
    processEventsFor(500);
    screenshot("journey-sni-removal-activated.png");
    ASSERT_EQ(penmark->state(), QProcess::Running) << output.toStdString();
    answerWith("Stop Watching an Application - Penmark", {"shift+Tab", "space"});
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000))
        << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntilGone("Today - Penmark"));
    writeOn("the item activated while the removal question was open");
    EXPECT_FALSE(readRecords("applications.plist").contains("org.example.Scratchpad"));

    // The tray's watcher goes away while the chooser is open.
    openDigestAndChooser();
    ASSERT_TRUE(bus.unregisterService(watcherService));
    ASSERT_TRUE(waitForOutput("the system tray went away")) << output.toStdString();
    processEventsFor(500);
    screenshot("journey-sni-watcher-gone.png");
    ASSERT_EQ(penmark->state(), QProcess::Running) << output.toStdString();
    answerWith(chooserName, {"Escape"});
    processEventsFor(300);
    // Whatever shows the digest now is closed as its kind is.
    if (const QString digest = waitForWindow("Today - Penmark", 2000); !digest.isEmpty()) {
        server.run("xdotool", {"windowactivate", "--sync", digest, "key", "--clearmodifiers", "Escape"});
        ASSERT_TRUE(waitUntilGone("Today - Penmark")) << output.toStdString();
    }
    writeOn("the watcher gone while the chooser was open");

    // The watcher comes back, and the user quits from the item's menu.
    ASSERT_TRUE(bus.registerService(watcherService));
    ASSERT_TRUE(waitForOutput("a system tray was found")) << output.toStdString();
    chooseFromMenu("Quit Penmark");
    ASSERT_TRUE(penmark->waitForFinished(10000)) << output.toStdString();
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_EQ(savedTotalToday(), typed) << output.toStdString();
    bus.unregisterService(watcherService);
    QDBusConnection::disconnectFromBus("journey");
}

} // namespace
