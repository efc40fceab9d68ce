#include "tests/e2e/TrayDesktopTest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class PenmarkTrayEndToEndTest : public TrayDesktopTest {};

// Counts a D-Bus signal it is connected to.
class NewIconCounter : public QObject {
    Q_OBJECT

public:
    int received = 0;

public slots:
    void count() { ++received; }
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
            return !visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000));
    processEventsFor(300);
    screenshot("digest-xembed.png");

    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000));

    // Opened again, a second click on the icon closes it.
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000));
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icons.front(), "10", "10", "click", "1"}), 0);
    EXPECT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000));
    processEventsFor(500);
    EXPECT_TRUE(visibleWindows({"--name", "Today - Penmark"}).isEmpty());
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
    // Penmark's tray icon installed in the user's hicolor theme, as a package or `cmake --install` puts it.
    const QString themeFolder = home.filePath("data/icons/hicolor/symbolic/apps");
    ASSERT_TRUE(QDir().mkpath(themeFolder));
    ASSERT_TRUE(QFile::copy(PENMARK_SYMBOLIC_ICON, themeFolder + "/org.penmark.Penmark-symbolic.svg"));
    // Without the total drawn into it, the tray shows the icon itself.
    QSettings(home.filePath("config/Penmark/Penmark.conf"), QSettings::IniFormat)
        .setValue("Show Total in Status Menu", false);

    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 10000))
        << output.toStdString();
    const QString item = watcher.registeredItems.front();

    // The panel is given the theme's icon by name, and pixels for a panel without that theme.
    const auto property = [&](const char* name) {
        QDBusMessage get = QDBusMessage::createMethodCall(item, "/StatusNotifierItem",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.kde.StatusNotifierItem") << QString::fromLatin1(name);
        const QDBusMessage answer = bus.call(get, QDBus::Block, 5000);
        return answer.arguments().isEmpty() ? QVariant()
                                            : answer.arguments().front().value<QDBusVariant>().variant();
    };
    EXPECT_EQ(property("IconName").toString(), "org.penmark.Penmark-symbolic");
    EXPECT_TRUE(property("IconPixmap").isValid());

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
            return !visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000));
    screenshot("digest-statusnotifier.png");
    bus.unregisterService(watcherService);
    QDBusConnection::disconnectFromBus("tray-test");
}

// At login Penmark may start before the panel: a StatusNotifierWatcher that comes later gets the item, and
// so does one that stops and starts again (a panel that restarts); meanwhile the window stands in.
TEST_F(PenmarkTrayEndToEndTest, AStatusNotifierWatcherThatComesLateOrStartsAgainGetsTheItem) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is needed";
    }
    ASSERT_TRUE(startSessionBus());
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress, "late-tray-test");
    ASSERT_TRUE(bus.isConnected());
    FakeStatusNotifierWatcher watcher;
    ASSERT_TRUE(bus.registerVirtualObject("/StatusNotifierWatcher", &watcher));

    // Waits until the log holds the text that many times.
    const auto waitForLines = [&](const QByteArray& text, qsizetype times) {
        return processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                output.append(penmark->readAll());
                return output.count(text) >= times;
            },
            15000);
    };

    startPenmark();
    ASSERT_TRUE(waitForOutput("no system tray was found")) << output.toStdString();
    ASSERT_FALSE(waitForWindow("Today - Penmark").isEmpty()) << output.toStdString();

    // The panel comes.
    ASSERT_TRUE(bus.registerService(watcherService));
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 15000))
        << output.toStdString();
    ASSERT_TRUE(waitForOutput("a system tray was found")) << output.toStdString();
    const QString item = watcher.registeredItems.front();
    QDBusMessage menu =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get");
    menu << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuPath = bus.call(menu, QDBus::Block, 5000);
    ASSERT_EQ(menuPath.type(), QDBusMessage::ReplyMessage) << menuPath.errorMessage().toStdString();
    EXPECT_EQ(menuPath.arguments().front().value<QDBusVariant>().variant().value<QDBusObjectPath>().path(),
              "/MenuBar");

    // The panel stops: the window stands in again; it starts again: the item registers with it anew.
    watcher.registeredItems.clear();
    ASSERT_TRUE(bus.unregisterService(watcherService));
    ASSERT_TRUE(waitForOutput("the system tray went away")) << output.toStdString();
    ASSERT_FALSE(waitForWindow("Today - Penmark").isEmpty()) << output.toStdString();
    ASSERT_TRUE(bus.registerService(watcherService));
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 15000))
        << output.toStdString();
    EXPECT_EQ(watcher.registeredItems.front(), item);
    ASSERT_TRUE(waitForLines("a system tray was found", 2)) << output.toStdString();

    // A click on the item closes the window that stood in; the next one opens the digest.
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
    activate << 100 << 10;
    const qsizetype openings = output.count("Digest opened");
    bus.call(activate, QDBus::NoBlock);
    EXPECT_TRUE(waitUntilGone("Today - Penmark", 15000)) << output.toStdString();
    bus.call(activate, QDBus::NoBlock);
    EXPECT_TRUE(waitForLines("Digest opened", openings + 1)) << output.toStdString();

    bus.unregisterService(watcherService);
    QDBusConnection::disconnectFromBus("late-tray-test");
}

// What a StatusNotifierItem host reads of the item while today's total is drawn into it (the default):
// pixels for panels of 16 to 32 pixels and their doubles, no icon name (no name stands for a drawn total),
// a click that opens the digest rather than the menu, and a menu whose first item opens the digest for
// hosts that show nothing but the menu. Nothing the user does that leaves the picture as it is makes the
// host fetch it again.
TEST_F(PenmarkTrayEndToEndTest,
       AStatusNotifierHostReadsPixelsUpToTwiceItsSizeAndReachesTheDigestThroughTheMenu) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is needed";
    }
    ASSERT_TRUE(startSessionBus());
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress, "host-test");
    ASSERT_TRUE(bus.isConnected());
    FakeStatusNotifierWatcher watcher;
    ASSERT_TRUE(bus.registerVirtualObject("/StatusNotifierWatcher", &watcher));
    ASSERT_TRUE(bus.registerService(watcherService));

    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 10000))
        << output.toStdString();
    const QString item = watcher.registeredItems.front();
    NewIconCounter newIcons;
    ASSERT_TRUE(bus.connect(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "NewIcon", &newIcons,
                            SLOT(count())));

    const auto property = [&](const char* name) {
        QDBusMessage get = QDBusMessage::createMethodCall(item, "/StatusNotifierItem",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.kde.StatusNotifierItem") << QString::fromLatin1(name);
        const QDBusMessage answer = bus.call(get, QDBus::Block, 5000);
        return answer.arguments().isEmpty() ? QVariant()
                                            : answer.arguments().front().value<QDBusVariant>().variant();
    };
    QList<int> edges;
    const QDBusArgument pixmaps = property("IconPixmap").value<QDBusArgument>();
    pixmaps.beginArray();
    while (!pixmaps.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray argb;
        pixmaps.beginStructure();
        pixmaps >> width >> height >> argb;
        pixmaps.endStructure();
        EXPECT_EQ(width, height);
        EXPECT_EQ(argb.size(), qsizetype(width) * height * 4);
        edges << width;
    }
    pixmaps.endArray();
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, (QList<int>{16, 22, 24, 32, 44, 48, 64}));
    EXPECT_EQ(property("IconName").toString(), QString());
    EXPECT_EQ(property("ItemIsMenu").toBool(), false);
    const QString menuPath = property("Menu").value<QDBusObjectPath>().path();
    ASSERT_EQ(menuPath, "/MenuBar");

    // The menu as the host reads it: the digest's item first, then a separator.
    QDBusMessage getLayout =
        QDBusMessage::createMethodCall(item, menuPath, "com.canonical.dbusmenu", "GetLayout");
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage layout = bus.call(getLayout, QDBus::Block, 5000);
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    ASSERT_EQ(layout.arguments().size(), 2);
    const QDBusArgument root = layout.arguments().at(1).value<QDBusArgument>();
    int rootId = 0;
    QVariantMap rootProperties;
    QVariantList children;
    root.beginStructure();
    root >> rootId >> rootProperties >> children;
    root.endStructure();
    struct Entry {
        int id = 0;
        QVariantMap properties;
    };
    QList<Entry> entries;
    for (const QVariant& child : children) {
        const QVariant value =
            child.canConvert<QDBusVariant>() ? child.value<QDBusVariant>().variant() : child;
        const QDBusArgument argument = value.value<QDBusArgument>();
        Entry entry;
        QVariantList grandchildren;
        argument.beginStructure();
        argument >> entry.id >> entry.properties >> grandchildren;
        argument.endStructure();
        entries << entry;
    }
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0].properties.value("label").toString(), "Today's Digest");
    EXPECT_NE(entries[0].properties.value("enabled"), QVariant(false));
    EXPECT_EQ(entries[1].properties.value("type").toString(), "separator");

    QDBusMessage clicked = QDBusMessage::createMethodCall(item, menuPath, "com.canonical.dbusmenu", "Event");
    clicked << entries[0].id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString()))
            << uint(0);
    bus.call(clicked, QDBus::NoBlock);
    EXPECT_TRUE(waitForOutput("Digest opened: 0 words today")) << output.toStdString();
    const QString digest = waitForWindow("Today - Penmark");
    ASSERT_FALSE(digest.isEmpty()) << output.toStdString();
    screenshot("digest-statusnotifier-menu.png");
    // A dock ties the window to the menu entry through its class: the entry's StartupWMClass.
    QProcess xprop;
    QProcessEnvironment display = QProcessEnvironment::systemEnvironment();
    display.insert("DISPLAY", server.displayName());
    xprop.setProcessEnvironment(display);
    xprop.start("xprop", {"-id", digest, "WM_CLASS"});
    ASSERT_TRUE(xprop.waitForFinished(5000));
    const QString windowClass = QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
    QFile entry(PENMARK_DESKTOP_ENTRY);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString startupClass;
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith("StartupWMClass=")) {
            startupClass = QString::fromUtf8(line.mid(int(qstrlen("StartupWMClass="))));
        }
    }
    ASSERT_FALSE(startupClass.isEmpty());
    EXPECT_TRUE(windowClass.endsWith(", \"" + startupClass + "\"")) << windowClass.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(waitUntilGone("Today - Penmark"));
    // Opening the digest saved the counts and the total stayed 0: the host was not told of a new icon.
    processEventsFor(500);
    EXPECT_EQ(newIcons.received, 0);

    bus.unregisterService(watcherService);
    QDBusConnection::disconnectFromBus("host-test");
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
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000));
    processEventsFor(300);
    screenshot("application-digest.png");
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    processEventsFor(300);

    // Ctrl+Q in a window asks first; Escape keeps everything as it was.
    chooseFromContextMenu(icons.front(), "Statistics");
    const QString statistics = waitForWindow("Statistics - Penmark");
    ASSERT_FALSE(statistics.isEmpty()) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", statistics, "key", "ctrl+q"}), 0);
    const QString question = waitForWindow("Quit - Penmark", 5000);
    ASSERT_FALSE(question.isEmpty()) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", question}), 0);
    screenshot("application-quit-question.png");
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", question, "key", "Escape"}), 0);
    EXPECT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--name", "^Quit - Penmark$"}).isEmpty();
        },
        5000));
    EXPECT_EQ(penmark->state(), QProcess::Running);
    expectWindow("Statistics - Penmark", "application-statistics.png");
    chooseFromContextMenu(icons.front(), "About Penmark");
    expectWindow("About Penmark", "application-about.png");
    chooseFromContextMenu(icons.front(), "History");
    expectWindow("History - Penmark", "application-history.png");
    chooseFromContextMenu(icons.front(), "Preferences…");
    expectWindow("General - Penmark", "application-preferences.png");
    // A document added in the file-monitoring window is counted at once, and again when the digest opens
    // after it changed.
    const QString document = home.filePath("chapter one.txt");
    writeFile(document, "It was a dark night.\n");
    chooseFromContextMenu(icons.front(), "Documents");
    const QString monitoring = waitForWindow("Documents - Penmark");
    ASSERT_FALSE(monitoring.isEmpty()) << output.toStdString();
    processEventsFor(300);
    const QSize size = windowSize(monitoring);
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", monitoring, "60",
                                     QString::number(size.height() - 28), "click", "1"}),
              0);
    const QString openPanel = waitForWindow("Add Documents to Monitor - Penmark");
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
    // The digest stays although the Documents window closed a moment before the click (Qt hears of that
    // focus change late under load); an Escape without it would go to the terminal, typing that counts.
    screenshot("application-digest-after-a-change.png");
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return !visibleWindows({"--name", "Today - Penmark"}).isEmpty();
        },
        5000))
        << output.append(penmark->readAll()).toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    processEventsFor(300);

    // Quitting from the tray's menu never asks, and saves the day.
    chooseFromContextMenu(icons.front(), "Quit Penmark");
    ASSERT_TRUE(penmark->waitForFinished(10000)) << output.toStdString();
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
    EXPECT_TRUE(QDir(home.filePath("state/Penmark/logs")).entryList({"penmark_*.log"}).size() == 1);

    // The document store is in Penmark's own folder, not loose in the shared one.
    EXPECT_TRUE(QFile::exists(home.filePath("data/Penmark/FileWordCount.sqlite")));
    EXPECT_FALSE(QFile::exists(home.filePath("data/FileWordCount.sqlite")));

    // A restart shows what was counted.
    const QByteArray firstRun = output;
    output.clear();
    startPenmark();
    EXPECT_TRUE(waitForOutput("Status item tooltip: 4 words"))
        << output.toStdString() << "\nThe first run said:\n"
        << firstRun.toStdString();
}

} // namespace

namespace {

TEST_F(PenmarkTrayEndToEndTest, AQuitSignalWhileTheLaunchQuestionIsOpenEndsPenmarkThroughItsShutdown) {
    // A first launch: the question whether to start at login is open when the session ends.
    QSettings(home.filePath("config/Penmark/Penmark.conf"), QSettings::IniFormat)
        .remove(QStringLiteral("PMKDidAskForLaunchSettings-v1.4.0"));
    startPenmark();
    ASSERT_FALSE(waitForWindow("Start at Login - Penmark").isEmpty()) << output.toStdString();
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
}

} // namespace

namespace {

// History, Statistics and Documents hide when they are closed, to open again at once: neither that nor
// anything else open may hold up a quit. Each way to quit ends Penmark with today's words saved, whatever
// windows are open.
TEST_F(PenmarkTrayEndToEndTest, EveryWayToQuitEndsPenmarkAtOnceWithTheDaySavedWhateverIsOpen) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    enum class Way { signal, trayMenu, quitKey };
    struct Case {
        const char* name;
        QStringList windows; // opened from the tray menu, by the items' names
        Way way;
    };
    const Case cases[] = {
        {"SIGTERM with History", {"History"}, Way::signal},
        {"SIGTERM with Statistics", {"Statistics"}, Way::signal},
        {"SIGTERM with Documents", {"Documents"}, Way::signal},
        {"SIGTERM with all three", {"History", "Statistics", "Documents"}, Way::signal},
        {"the tray menu's Quit with all three", {"History", "Statistics", "Documents"}, Way::trayMenu},
        {"Ctrl+Q, Quit & Stop Counting with all three", {"History", "Statistics", "Documents"}, Way::quitKey},
    };
    startTray();
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    quint64 typed = 0;
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        output.clear();
        startPenmark();
        ASSERT_TRUE(waitForOutput("Status item tooltip: " + QByteArray::number(typed) +
                                  (typed == 1 ? " word" : " words")))
            << output.toStdString();
        const QString icon = waitForTrayIcon();
        ASSERT_FALSE(icon.isEmpty()) << output.toStdString();
        typeInTerminal(terminalWindow, "one two three ", typed + 3);
        typed += 3;
        QString lastWindow;
        for (const QString& item : run.windows) {
            chooseFromContextMenu(icon, item);
            lastWindow = waitForWindow(item + " - Penmark");
            ASSERT_FALSE(lastWindow.isEmpty()) << item.toStdString() << "\n" << output.toStdString();
        }
        processEventsFor(300);
        switch (run.way) {
        case Way::signal:
            penmark->terminate();
            break;
        case Way::trayMenu:
            chooseFromContextMenu(icon, "Quit Penmark");
            break;
        case Way::quitKey: {
            ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", lastWindow, "key", "ctrl+q"}), 0);
            const QString question = waitForWindow("Quit - Penmark", 5000);
            ASSERT_FALSE(question.isEmpty()) << output.toStdString();
            // The question's default button.
            ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", question, "key", "Return"}), 0);
            break;
        }
        }
        // Generous for a loaded machine; a quit that is ignored never ends.
        ASSERT_TRUE(penmark->waitForFinished(20000)) << output.append(penmark->readAll()).toStdString();
        output.append(penmark->readAll());
        EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
        EXPECT_EQ(savedTotalToday(), typed);
    }
}

} // namespace

namespace {

TEST_F(PenmarkTrayEndToEndTest, ARightClickOnTheIconWhileTheDigestIsOpenOpensTheMenuAtOnce) {
    if (!XvfbServer::haveProgram("trayer")) {
        GTEST_SKIP() << "trayer is needed";
    }
    startTray();
    startPenmark();
    const QString icon = waitForTrayIcon();
    ASSERT_FALSE(icon.isEmpty()) << output.toStdString();
    const qsizetype penmarkWindows = visibleWindows({"--class", "penmark"}).size();
    // The menu is one more window of penmark's.
    clickIcon(icon, 3);
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--class", "penmark"}).size() == penmarkWindows + 1;
        },
        5000));
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return visibleWindows({"--class", "penmark"}).size() == penmarkWindows;
        },
        5000));

    clickIcon(icon);
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000));
    processEventsFor(300);

    // The menu in place of the digest: one more window of penmark's than without either.
    const auto menuInsteadOfDigest = [&] {
        return !windowIsShown("Today - Penmark") &&
               visibleWindows({"--class", "penmark"}).size() == penmarkWindows + 1;
    };
    clickIcon(icon, 3);
    EXPECT_TRUE(processEventsUntil(menuInsteadOfDigest, 10000)) << output.toStdString();
    screenshot("menu-over-digest.png");
    // The menu stays a moment, as a user's does: a click on the icon just after the digest gave way to it
    // goes unanswered on an idle machine.
    processEventsFor(600);
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);

    // So does a click with Control held.
    clickIcon(icon);
    ASSERT_TRUE(processEventsUntil([&] { return windowIsShown("Today - Penmark"); }, 5000));
    processEventsFor(300);
    ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icon, "10", "10", "keydown", "ctrl", "click",
                                     "1", "keyup", "ctrl"}),
              0);
    EXPECT_TRUE(processEventsUntil(menuInsteadOfDigest, 10000)) << output.toStdString();
    ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
}

} // namespace

#include "PenmarkTrayEndToEndTest.moc"
