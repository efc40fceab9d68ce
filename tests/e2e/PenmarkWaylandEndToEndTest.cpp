#include "Platform/PropertyList/PropertyListReader.h"
#include "tests/InputHelper/FakeLogind.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Platform/Workspace/Wayland/SwayHeadless.h"
#include "tests/Support/PrivateSessionBus.h"
#include "tests/e2e/FakeStatusNotifierWatcher.h"
#include "tests/e2e/LaunchQuestion.h"
#include "tests/e2e/RecordCounts.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString busName = QStringLiteral("wayland-e2e");
const QString watchedId = QStringLiteral("penmark.test.one");
const QString otherId = QStringLiteral("penmark.test.two");

// The watch list: the first terminal only.
const QByteArray watchList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>penmark.test.one</key>
	<dict>
		<key>id</key>
		<string>penmark.test.one</string>
		<key>name</key>
		<string>Test One</string>
	</dict>
</dict>
</plist>
)";

// The kernel's records of a user typing these lowercase letters and spaces on a keyboard.
std::string keyboardRecording(const QString& text) {
    static const QString rows[] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                   QStringLiteral("zxcvbnm")};
    static const unsigned firstCodes[] = {KEY_Q, KEY_A, KEY_Z};
    std::vector<input_event> events;
    const auto add = [&](unsigned type, unsigned code, int value) {
        input_event event{};
        event.type = static_cast<__u16>(type);
        event.code = static_cast<__u16>(code);
        event.value = value;
        events.push_back(event);
    };
    for (const QChar c : text) {
        unsigned code = KEY_SPACE;
        for (int row = 0; row < 3; ++row) {
            if (const auto column = rows[row].indexOf(c); column >= 0) {
                code = firstCodes[row] + unsigned(column);
            }
        }
        add(EV_KEY, code, 1);
        add(EV_SYN, SYN_REPORT, 0);
        add(EV_KEY, code, 0);
        add(EV_SYN, SYN_REPORT, 0);
    }
    return {reinterpret_cast<const char*>(events.data()), events.size() * sizeof(input_event)};
}

// Penmark as a native client of sway headless, with two Wayland terminals, a tray host on a private
// session bus, and the keyboard helper fed a recording under a stand-in logind.
class PenmarkWaylandEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (!PrivateSessionBus::isAvailable()) {
            GTEST_SKIP() << "dbus-daemon is needed";
        }
        QString error;
        if (!sway.start(&error)) {
            GTEST_SKIP() << "sway headless can't run here: " << error.toStdString();
        }
        if (!logind.start(&error)) {
            GTEST_SKIP() << error.toStdString();
        }
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        ASSERT_TRUE(QDir().mkpath(home.filePath("runtime")));
        ASSERT_TRUE(QFile::setPermissions(home.filePath("runtime"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile applications(dataFolder() + "/applications.plist");
        ASSERT_TRUE(applications.open(QIODevice::WriteOnly));
        applications.write(watchList);
        applications.close();

        ASSERT_TRUE(bus.start());
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), busName));
        ASSERT_TRUE(connection->isConnected());
        ASSERT_TRUE(connection->registerVirtualObject("/StatusNotifierWatcher", &watcher));
        ASSERT_TRUE(connection->registerService(watcherService));

        // The helper, reading a FIFO held open for writing so that it never sees the stream end.
        socketPath = home.filePath("inputd.socket");
        const QByteArray device = home.filePath("keyboard").toLocal8Bit();
        ASSERT_EQ(::mkfifo(device.constData(), 0600), 0);
        recording = ::open(device.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(recording, 0);
        ASSERT_TRUE(logind.addActiveSession(QStringLiteral("c1"), ::getuid()));
        startHelper();
    }

    void startHelper() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
        helper.setProcessEnvironment(environment);
        // Its log says when it serves whom.
        helper.setProcessChannelMode(QProcess::MergedChannels);
        helper.start(PENMARK_INPUTD_PATH, {"--socket", socketPath, "--device", home.filePath("keyboard")});
        ASSERT_TRUE(helper.waitForStarted(5000));
        ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(socketPath); }, 5000));
    }

    void TearDown() override {
        for (QProcess* process : {penmark.get(), &helper}) {
            if (process && process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
        if (recording >= 0) {
            ::close(recording);
        }
        connection.reset();
        QDBusConnection::disconnectFromBus(busName);
        sway.stop();
    }

    QString dataFolder() const { return home.filePath("data/Penmark"); }

    // Qt's platform "wayland", or "xcb" on an X server standing for the session's Xwayland (as a user who
    // sets QT_QPA_PLATFORM=xcb for Qt programs has it).
    void startPenmark(const QString& platform = QStringLiteral("wayland")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", platform);
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("WAYLAND_DISPLAY", sway.socketPath());
        environment.remove("DISPLAY");
        if (platform == QLatin1String("xcb")) {
            environment.insert("DISPLAY", xwayland.displayName());
        }
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
        environment.insert("PENMARK_INPUTD_SOCKET", socketPath);
        environment.insert("SPDLOG_LEVEL", "debug");
        environment.remove("SESSION_MANAGER");
        for (const QString& name : extraEnvironment.keys()) {
            environment.insert(name, extraEnvironment.value(name));
        }
        penmark = std::make_unique<QProcess>();
        penmark->setProcessEnvironment(environment);
        penmark->setProcessChannelMode(QProcess::MergedChannels);
        penmark->start(PENMARK_EXECUTABLE, {});
        ASSERT_TRUE(penmark->waitForStarted(5000));
    }

    bool waitForOutput(const QByteArray& text) {
        return processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                output.append(penmark->readAll());
                return output.contains(text);
            },
            15000);
    }

    // How often the log has said this so far.
    qsizetype timesSaid(const QByteArray& text) {
        output.append(penmark->readAll());
        return output.count(text);
    }

    // Waits until the log says this once more than it had.
    bool waitForNextOutput(const QByteArray& text, qsizetype before) {
        return processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                return timesSaid(text) > before;
            },
            15000);
    }

    // Waits until the helper's log says this once more than it had.
    bool waitForNextHelperOutput(const QByteArray& text, qsizetype before) {
        return processEventsUntil(
            [&] {
                helperOutput.append(helper.readAll());
                return helperOutput.count(text) > before;
            },
            15000);
    }

    qsizetype timesHelperSaid(const QByteArray& text) {
        helperOutput.append(helper.readAll());
        return helperOutput.count(text);
    }

    // A user writing on at ten words a second, from this instant.
    void typeTenWordsASecond(int words) {
        const std::string word = keyboardRecording(QStringLiteral("ab "));
        for (int i = 0; i < words; ++i) {
            ASSERT_EQ(::write(recording, word.data(), word.size()), ssize_t(word.size()));
            processEventsFor(100);
        }
    }

    // Waits until the tray's tooltip shows this total of the watched applications.
    bool waitForTrayTotal(quint64 total) {
        return waitForOutput("Status item tooltip: " + QByteArray::number(total) + " words");
    }

    void type(const QString& text) {
        const std::string bytes = keyboardRecording(text);
        ASSERT_EQ(::write(recording, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        // Time for the helper and penmark to take it in.
        processEventsFor(700);
    }

    void focus(const QString& appId) {
        ASSERT_TRUE(sway.message({QStringLiteral("[app_id=\"%1\"] focus").arg(appId)}));
        processEventsFor(500);
    }

    // Keeps a picture of the desktop beside the test program ("screenshots/<name>.png").
    void keepScreenshot(const QString& name) {
        const QByteArray picture = sway.screenshot();
        if (picture.isEmpty()) {
            return;
        }
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size());
    }

    QVariantMap readPropertyList(const QString& name) {
        QFile file(dataFolder() + "/" + name);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QString error;
        const auto value = PropertyListReader::fromXml(file.readAll(), &error);
        EXPECT_TRUE(value.has_value()) << name.toStdString() << ": " << error.toStdString();
        return value ? value->toMap() : QVariantMap();
    }

    // The two terminals take turns in front; the watched one gets 4 words of the 7 typed, none while locked.
    void typeInTwoTerminalsAndLock() {
        ASSERT_TRUE(waitForOutput("typing in other applications is observed")) << output.toStdString();
        focus(watchedId);
        keepScreenshot(QStringLiteral("wayland-two-terminals"));
        type(QStringLiteral("quiet harbor "));
        focus(otherId);
        type(QStringLiteral("amber willow lantern "));
        focus(watchedId);
        type(QStringLiteral("glow bright "));

        // Locked: nothing typed now counts.
        ASSERT_TRUE(logind.setLocked(QStringLiteral("c1"), true));
        processEventsFor(500);
        type(QStringLiteral("secret words here "));

        penmark->terminate();
        ASSERT_TRUE(penmark->waitForFinished(15000));
        output.append(penmark->readAll());
        EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();

        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        const QVariantMap totals = readPropertyList("word_count_stats.plist");
        EXPECT_EQ(countsTotal(totals.value(today)), 7u) << output.toStdString();
        const QVariantList day = readPropertyList("app_records.plist").value(today).toList();
        ASSERT_EQ(day.size(), 1) << output.toStdString();
        EXPECT_EQ(day.front().toMap().value("id").toString(), watchedId);
        EXPECT_EQ(countsTotal(day.front().toMap().value("counts")), 4u);
    }

    // Chooses the item of the tray menu with this label, as the desktop's tray does for a click on it.
    bool chooseFromTrayMenu(const QString& label) {
        if (watcher.registeredItems.isEmpty()) {
            return false;
        }
        const QString service = watcher.registeredItems.constFirst();
        QDBusMessage get = QDBusMessage::createMethodCall(service, "/StatusNotifierItem",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage menuPath = connection->call(get, QDBus::Block, 5000);
        if (menuPath.arguments().isEmpty()) {
            return false;
        }
        const QString menu =
            menuPath.arguments().constFirst().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
        QDBusMessage layout =
            QDBusMessage::createMethodCall(service, menu, "com.canonical.dbusmenu", "GetLayout");
        layout << 0 << -1 << QStringList{QStringLiteral("label")};
        const QDBusMessage reply = connection->call(layout, QDBus::Block, 5000);
        if (reply.arguments().size() < 2) {
            return false;
        }
        // (ia{sv}av): an item, its properties and its children, each in a variant.
        int found = -1;
        std::function<void(const QDBusArgument&)> visit = [&](const QDBusArgument& argument) {
            int id = 0;
            QVariantMap properties;
            argument.beginStructure();
            argument >> id >> properties;
            if (properties.value("label").toString().remove('_') == label) {
                found = id;
            }
            argument.beginArray();
            while (!argument.atEnd()) {
                QDBusVariant child;
                argument >> child;
                visit(child.variant().value<QDBusArgument>());
            }
            argument.endArray();
            argument.endStructure();
        };
        visit(reply.arguments().at(1).value<QDBusArgument>());
        if (found < 0) {
            return false;
        }
        QDBusMessage event = QDBusMessage::createMethodCall(service, menu, "com.canonical.dbusmenu", "Event");
        event << found << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        return connection->call(event, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }

    // Penmark started beside two terminals, the second in front, counting and in the tray (or without one).
    void startBesideTwoTerminals(bool withTray = true) {
        sway.launchTerminal(watchedId);
        sway.launchTerminal(otherId);
        ASSERT_TRUE(
            processEventsUntil([&] { return sway.message({"[app_id=\"penmark.test.two\"] focus"}); }, 5000));
        startPenmark();
        ASSERT_TRUE(waitForOutput("typing in other applications is observed")) << output.toStdString();
        if (withTray) {
            ASSERT_TRUE(processEventsUntil([&] { return !watcher.registeredItems.isEmpty(); }, 10000));
        }
    }

    // Calls the tray item as a StatusNotifierItem host does for a click on it: "Activate" for the left
    // button, "ContextMenu" for the right one.
    bool clickTrayItem(const QString& method) {
        if (watcher.registeredItems.isEmpty()) {
            return false;
        }
        QDBusMessage click =
            QDBusMessage::createMethodCall(watcher.registeredItems.constFirst(), "/StatusNotifierItem",
                                           "org.kde.StatusNotifierItem", method);
        click << 700 << 10;
        return connection->call(click, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }

    // Penmark's window with this title in sway's tree, once it is there and has drawn; empty when not.
    QJsonObject penmarkWindow(const QString& title) {
        return penmarkWindowWhere(
            [&](const QJsonObject& node) { return node.value("name").toString() == title; });
    }

    // Penmark's first window in sway's tree that the test takes, once it is there and has drawn.
    QJsonObject penmarkWindowWhere(const std::function<bool(const QJsonObject&)>& wanted) {
        QJsonObject found;
        processEventsUntil(
            [&] {
                found = shownPenmarkWindow(wanted);
                return !found.isEmpty();
            },
            10000);
        return found;
    }

    // Penmark's first drawn window in sway's tree now that the test takes; empty when none.
    QJsonObject shownPenmarkWindow(const std::function<bool(const QJsonObject&)>& wanted) {
        QJsonObject found;
        std::function<void(const QJsonObject&)> visit = [&](const QJsonObject& node) {
            if (found.isEmpty() && node.value("app_id").toString() == "org.penmark.Penmark" && wanted(node) &&
                node.value("geometry").toObject().value("width").toInt() > 0) {
                found = node;
            }
            for (const char* children : {"nodes", "floating_nodes"}) {
                for (const QJsonValue child : node.value(children).toArray()) {
                    visit(child.toObject());
                }
            }
        };
        visit(QJsonDocument::fromJson(sway.query({"-t", "get_tree"})).object());
        return found;
    }

    SwayHeadless sway;
    XvfbServer xwayland;
    FakeLogind logind;
    PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> connection;
    FakeStatusNotifierWatcher watcher;
    QTemporaryDir home;
    QString socketPath;
    int recording = -1;
    QProcess helper;
    QByteArray helperOutput;
    std::unique_ptr<QProcess> penmark;
    // What a test adds to penmark's environment.
    QProcessEnvironment extraEnvironment;
    QByteArray output;
};

TEST_F(PenmarkWaylandEndToEndTest, CountsTheHelpersWordsInTheTotalAndForTheFocusedWaylandClient) {
    sway.launchTerminal(watchedId);
    sway.launchTerminal(otherId);
    ASSERT_TRUE(
        processEventsUntil([&] { return sway.message({"[app_id=\"penmark.test.two\"] focus"}); }, 5000));
    startPenmark();
    // Penmark starts before the helper has greeted it, and says so when it has.
    typeInTwoTerminalsAndLock();
}

// The moments the session changes hands, with the user writing on at ten words a second from the instant
// each is over (the helper serves this user again): an unlock, a restart of the keyboard helper, and the
// seat coming back from another user's session. Every word counts, for the watched terminal in front.
TEST_F(PenmarkWaylandEndToEndTest, EveryWordCountsFromTheInstantOfAnUnlockAHelperRestartAndASwitchBack) {
    sway.launchTerminal(watchedId);
    ASSERT_TRUE(
        processEventsUntil([&] { return sway.message({"[app_id=\"penmark.test.one\"] focus"}); }, 5000));
    startPenmark();
    ASSERT_TRUE(waitForOutput("typing in other applications is observed")) << output.toStdString();
    const QByteArray lost = "the keyboard helper can't be reached";
    const QByteArray connected = "the keyboard helper is connected";

    // Locked a moment, then unlocked.
    qsizetype before = timesSaid(lost);
    ASSERT_TRUE(logind.setLocked(QStringLiteral("c1"), true));
    ASSERT_TRUE(waitForNextOutput(lost, before)) << output.toStdString();
    processEventsFor(1000);
    const QByteArray served = "key categories go to user " + QByteArray::number(::getuid());
    before = timesHelperSaid(served);
    ASSERT_TRUE(logind.setLocked(QStringLiteral("c1"), false));
    ASSERT_TRUE(waitForNextHelperOutput(served, before)) << helperOutput.toStdString();
    typeTenWordsASecond(20);
    EXPECT_TRUE(waitForTrayTotal(20)) << output.toStdString();

    // The helper restarts; the user writes on the moment it is back.
    before = timesSaid(connected);
    helper.terminate();
    ASSERT_TRUE(helper.waitForFinished(5000));
    startHelper();
    ASSERT_TRUE(waitForNextOutput(connected, before)) << output.toStdString();
    typeTenWordsASecond(20);
    EXPECT_TRUE(waitForTrayTotal(40)) << output.toStdString();

    // Another user's session takes the seat for a few seconds, then this one comes back.
    before = timesSaid(lost);
    ASSERT_TRUE(logind.addActiveSession(QStringLiteral("c2"), ::getuid() + 1000));
    ASSERT_TRUE(waitForNextOutput(lost, before)) << output.toStdString();
    processEventsFor(3000);
    before = timesHelperSaid(served);
    ASSERT_TRUE(logind.activateSession(QStringLiteral("c1")));
    ASSERT_TRUE(waitForNextHelperOutput(served, before)) << helperOutput.toStdString();
    typeTenWordsASecond(20);
    EXPECT_TRUE(waitForTrayTotal(60)) << output.toStdString();

    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(countsTotal(readPropertyList("word_count_stats.plist").value(today)), 60u);
}

// A click on the icon in swaybar opens the digest at its own size, floating beside the user's terminals
// instead of reflowing them into a tile; a right-click opens the icon's menu.
TEST_F(PenmarkWaylandEndToEndTest, OnATilingCompositorTheDigestFloatsAndTheIconsMenuOpens) {
    startBesideTwoTerminals();

    ASSERT_TRUE(clickTrayItem("Activate"));
    const QJsonObject digest = penmarkWindow(QStringLiteral("Today - Penmark"));
    ASSERT_FALSE(digest.isEmpty()) << sway.query({"-t", "get_tree"}).toStdString() << output.toStdString();
    keepScreenshot(QStringLiteral("sway-digest"));
    EXPECT_EQ(digest.value("type").toString(), QStringLiteral("floating_con"))
        << sway.query({"-t", "get_tree"}).toStdString();
    ASSERT_TRUE(sway.message({QStringLiteral("[title=\"^Today - Penmark$\"] kill")}));
    const auto anyWindow = [](const QJsonObject&) {
        return true;
    };
    ASSERT_TRUE(processEventsUntil([&] { return shownPenmarkWindow(anyWindow).isEmpty(); }, 10000));

    ASSERT_TRUE(clickTrayItem("ContextMenu"));
    const QJsonObject menu = penmarkWindowWhere(anyWindow);
    ASSERT_FALSE(menu.isEmpty()) << "no menu opened\n" << output.toStdString();
    keepScreenshot(QStringLiteral("sway-icon-menu"));
    EXPECT_EQ(menu.value("type").toString(), QStringLiteral("floating_con"))
        << sway.query({"-t", "get_tree"}).toStdString();
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
}

// The chooser, opened from the digest's "+" with the keyboard, floats at its own size beside the user's
// terminals.
TEST_F(PenmarkWaylandEndToEndTest, OnATilingCompositorTheApplicationChooserFloats) {
    if (!sway.attachKeyboard()) {
        GTEST_SKIP() << "wtype is needed to type into sway";
    }
    startBesideTwoTerminals();
    ASSERT_TRUE(clickTrayItem("Activate"));
    const QJsonObject digest = penmarkWindowWhere([](const QJsonObject& node) {
        return node.value("name").toString() == QLatin1String("Today - Penmark") &&
               node.value("focused").toBool();
    });
    ASSERT_FALSE(digest.isEmpty()) << sway.query({"-t", "get_tree"}).toStdString() << output.toStdString();
    // Tab from the menu button over the day's chart and the list to "+"; Space opens its menu, whose first
    // item, "Select App…", opens the chooser.
    ASSERT_TRUE(sway.typeKeys(
        {"-d", "60", "-k", "Tab", "-k", "Tab", "-k", "Tab", "-k", "space", "-k", "Down", "-k", "Return"}));
    const QJsonObject chooser = penmarkWindow(QStringLiteral("Select Applications to Watch - Penmark"));
    ASSERT_FALSE(chooser.isEmpty()) << sway.query({"-t", "get_tree"}).toStdString() << output.toStdString();
    keepScreenshot(QStringLiteral("sway-chooser"));
    EXPECT_EQ(chooser.value("type").toString(), QStringLiteral("floating_con"))
        << sway.query({"-t", "get_tree"}).toStdString();
    const QJsonObject outer = chooser.value("rect").toObject();
    EXPECT_LE(outer.value("x").toInt() + outer.value("width").toInt(), 800);
    EXPECT_LE(outer.value("y").toInt() + outer.value("height").toInt(), 600);
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
}

// No tray on a tiling compositor: today's digest, shown in a window of its own at the start, floats at the
// size of its content, all of it on the screen, beside the user's terminals instead of reflowing them.
TEST_F(PenmarkWaylandEndToEndTest, OnATilingCompositorTheWindowShownWithoutATrayFloats) {
    ASSERT_TRUE(connection->unregisterService(watcherService));
    startBesideTwoTerminals(/*withTray=*/false);

    const QJsonObject window = penmarkWindow(QStringLiteral("Today - Penmark"));
    ASSERT_FALSE(window.isEmpty()) << sway.query({"-t", "get_tree"}).toStdString() << output.toStdString();
    EXPECT_TRUE(waitForOutput("no system tray was found")) << output.toStdString();
    keepScreenshot(QStringLiteral("sway-no-tray-window"));
    EXPECT_EQ(window.value("type").toString(), QStringLiteral("floating_con"))
        << sway.query({"-t", "get_tree"}).toStdString();
    const QJsonObject outer = window.value("rect").toObject();
    EXPECT_GE(outer.value("x").toInt(), 0);
    EXPECT_GE(outer.value("y").toInt(), 0);
    EXPECT_LE(outer.value("x").toInt() + outer.value("width").toInt(), 800);
    EXPECT_LE(outer.value("y").toInt() + outer.value("height").toInt(), 600);
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
}

// Qt 6.4's Wayland client takes seconds, now and then for ever, to take its connection down (~QWaylandDisplay
// waits for its event thread). Once the day is saved none of that is waited for: here the connection's
// closing never ends, and the quit ends all the same, with every word saved.
TEST_F(PenmarkWaylandEndToEndTest, AQuitEndsOnceTheDayIsSavedWithoutWaitingForTheWaylandTeardown) {
#ifndef PENMARK_STALLED_WAYLAND_TEARDOWN
    GTEST_SKIP() << "not in sanitizer builds";
#else
    sway.launchTerminal(watchedId);
    sway.launchTerminal(otherId);
    ASSERT_TRUE(
        processEventsUntil([&] { return sway.message({"[app_id=\"penmark.test.two\"] focus"}); }, 5000));
    extraEnvironment.insert("LD_PRELOAD", PENMARK_STALLED_WAYLAND_TEARDOWN);
    startPenmark();
    typeInTwoTerminalsAndLock();
#endif
}

// Qt's windows through Xwayland in a Wayland session: the X server sees none of the typing into Wayland
// windows, so typing and focus still come from the helper and the compositor, and the log says so.
TEST_F(PenmarkWaylandEndToEndTest, WithQtsWindowsOnXwaylandTypingAndFocusStillFollowTheWaylandSession) {
    if (!XvfbServer::haveProgram(QStringLiteral("Xvfb"))) {
        GTEST_SKIP() << "Xvfb is needed";
    }
    QString error;
    ASSERT_TRUE(xwayland.start(&error)) << error.toStdString();
    sway.launchTerminal(watchedId);
    sway.launchTerminal(otherId);
    ASSERT_TRUE(
        processEventsUntil([&] { return sway.message({"[app_id=\"penmark.test.two\"] focus"}); }, 5000));
    startPenmark(QStringLiteral("xcb"));
    ASSERT_TRUE(waitForOutput("Penmark's windows go through Qt's platform xcb in a Wayland session"))
        << output.toStdString();
    typeInTwoTerminalsAndLock();
}

// On a tiling compositor, beside two terminals: the program's windows float at their own size, or, tiled
// into a third of the screen, still draw within their tile; each is kept as a picture.
TEST_F(PenmarkWaylandEndToEndTest, EachWindowShowsAllOfItselfBesideTwoTerminalsOnATilingCompositor) {
    startBesideTwoTerminals();

    // The large windows stay tiled and scroll; the small ones float.
    struct Window {
        QString item;
        QString title;
        QString picture;
        bool scrolls;
    };
    const std::vector<Window> windows = {
        {"History", "History - Penmark", "sway-history", true},
        {"Statistics", "Statistics - Penmark", "sway-statistics", true},
        {"Documents", "Documents - Penmark", "sway-documents", true},
        {"Preferences…", "General - Penmark", "sway-preferences", false},
        {"About Penmark", "About Penmark", "sway-about", false},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.title.toStdString());
        ASSERT_TRUE(chooseFromTrayMenu(window.item));
        const QJsonObject node = penmarkWindow(window.title);
        ASSERT_FALSE(node.isEmpty()) << sway.query({"-t", "get_tree"}).toStdString();
        processEventsFor(700);
        keepScreenshot(window.picture);
        const QJsonObject shown = penmarkWindow(window.title);
        const QJsonObject tile = shown.value("window_rect").toObject();
        const QJsonObject drawn = shown.value("geometry").toObject();
        const QJsonObject outer = shown.value("rect").toObject();
        // Either it floats at its own size, all of it on the 800x600 screen; or it is tiled, and then it
        // takes its tile and scrolls (sway's tree keeps the size the window first asked for).
        if (shown.value("type").toString() == QLatin1String("floating_con")) {
            EXPECT_LE(drawn.value("width").toInt(), tile.value("width").toInt());
            EXPECT_LE(drawn.value("height").toInt(), tile.value("height").toInt());
            EXPECT_GE(outer.value("x").toInt(), 0);
            EXPECT_GE(outer.value("y").toInt(), 0);
            EXPECT_LE(outer.value("x").toInt() + outer.value("width").toInt(), 800);
            EXPECT_LE(outer.value("y").toInt() + outer.value("height").toInt(), 600);
        } else {
            EXPECT_TRUE(window.scrolls) << "a dialog is tiled";
        }
        ASSERT_TRUE(sway.message({QStringLiteral("[title=\"^%1$\"] kill").arg(window.title)}));
        processEventsFor(500);
    }
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
}

} // namespace
