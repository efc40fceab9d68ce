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
#include <QDBusConnection>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
        helper.setProcessEnvironment(environment);
        helper.setProcessChannelMode(QProcess::ForwardedChannels);
        helper.start(PENMARK_INPUTD_PATH,
                     {"--socket", socketPath, "--device", QString::fromLocal8Bit(device)});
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
        environment.remove("SESSION_MANAGER");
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
    std::unique_ptr<QProcess> penmark;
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

} // namespace
