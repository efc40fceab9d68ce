#include "Platform/PropertyList/PropertyListReader.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Support/FakeNotificationService.h"
#include "tests/Support/PrivateSessionBus.h"
#include "tests/e2e/FakeStatusNotifierWatcher.h"
#include "tests/e2e/LaunchQuestion.h"
#include "tests/e2e/WatchedTerminal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString busName = QStringLiteral("save-failure-test");

// Penmark on a desktop with a tray host and a notification service on its session bus, counting what
// is typed in a watched terminal, with records in a data folder that the test can take away.
class PenmarkSaveFailureEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (const QString missing = XvfbServer::missingDesktopProgram(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is needed";
        }
        if (!QFile::exists("/usr/share/applications/debian-xterm.desktop")) {
            GTEST_SKIP() << "the xterm package's desktop file is needed";
        }
        if (!PrivateSessionBus::isAvailable()) {
            GTEST_SKIP() << "dbus-daemon is needed";
        }
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile applications(dataFolder() + "/applications.plist");
        ASSERT_TRUE(applications.open(QIODevice::WriteOnly));
        applications.write(watchedTerminal);

        ASSERT_TRUE(bus.start());
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), busName));
        ASSERT_TRUE(connection->isConnected());
        ASSERT_TRUE(connection->registerVirtualObject("/StatusNotifierWatcher", &watcher));
        ASSERT_TRUE(connection->registerService(watcherService));
        ASSERT_TRUE(notifications.registerOn(*connection));
    }

    void TearDown() override {
        for (auto* process : {penmark.get(), terminal.get(), windowManager.get()}) {
            if (process != nullptr) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
        connection.reset();
        QDBusConnection::disconnectFromBus(busName);
        // A data folder still set aside goes back, so that the temporary home is removed whole.
        if (QFileInfo(dataFolder()).isFile()) {
            QFile::remove(dataFolder());
            QDir().rename(asideFolder(), dataFolder());
        }
    }

    QString dataFolder() const { return home.filePath("data/Penmark"); }
    QString asideFolder() const { return home.filePath("data/Penmark.aside"); }

    void startPenmark() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("SPDLOG_LEVEL", "debug");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("SESSION_MANAGER");
        penmark = std::make_unique<QProcess>();
        penmark->setProcessEnvironment(environment);
        penmark->setProcessChannelMode(QProcess::MergedChannels);
        penmark->start(PENMARK_EXECUTABLE, {});
        ASSERT_TRUE(penmark->waitForStarted(5000));
    }

    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
        return processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                output.append(penmark->readAll());
                return condition();
            },
            timeoutMs);
    }
    bool waitForOutput(const QByteArray& text) {
        return waitFor([&] { return output.contains(text); });
    }

    // The terminal's window once it is shown.
    QString startTerminal() {
        terminal = server.launch("xterm", {"-e", "sh", "-c", "cat > /dev/null"});
        QProcess search;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        search.setProcessEnvironment(environment);
        search.start("xdotool",
                     {"search", "--sync", "--onlyvisible", "--pid", QString::number(terminal->processId())});
        search.waitForFinished(10000);
        return QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0).trimmed();
    }

    void type(const QString& window, const QString& text) {
        ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", window}), 0);
        ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", text}), 0);
    }

    // A click on the tray item, as the desktop's tray host passes it on: it opens the digest (which
    // saves the day at once) or closes it.
    void clickTrayItem() {
        QDBusMessage activate = QDBusMessage::createMethodCall(
            watcher.registeredItems.front(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
        activate << 100 << 10;
        connection->call(activate, QDBus::NoBlock);
    }

    bool digestIsShown() const {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(environment);
        xdotool.start("xdotool", {"search", "--onlyvisible", "--name", "^Today - Penmark$"});
        xdotool.waitForFinished(5000);
        return !xdotool.readAllStandardOutput().trimmed().isEmpty();
    }

    // Opens the digest (which saves at once), keeps a picture of it when named, and closes it with Escape.
    void openDigest(const QString& picture = {}) {
        const qsizetype opened = output.count("Digest opened:");
        clickTrayItem();
        ASSERT_TRUE(waitFor([&] { return output.count("Digest opened:") > opened && digestIsShown(); }))
            << output.toStdString();
        processEventsFor(300);
        if (!picture.isEmpty()) {
            screenshot(picture);
        }
        ASSERT_EQ(server.run("xdotool", {"key", "Escape"}), 0);
        ASSERT_TRUE(waitFor([&] { return !digestIsShown(); }, 5000)) << output.toStdString();
    }

    void screenshot(const QString& name) const {
        // Kept in the test's build folder as an artefact.
        if (XvfbServer::haveProgram("import")) {
            server.run("import", {"-window", "root", QDir::current().filePath(name)});
        }
    }

    // Today's saved total: the journal's entry for today over the file's, as a reader sees it while Penmark
    // runs.
    quint64 savedTotalOfToday() const {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QVariantList hours;
        for (const QString& name :
             {QStringLiteral("word_count_stats.plist"), QStringLiteral("word_count_stats.plist.journal")}) {
            QFile file(dataFolder() + "/" + name);
            if (file.open(QIODevice::ReadOnly)) {
                const QVariantMap stored =
                    PropertyListReader::fromXml(file.readAll()).value_or(QVariant()).toMap();
                if (stored.contains(today)) {
                    hours = stored.value(today).toList();
                }
            }
        }
        quint64 total = 0;
        for (const QVariant& hour : hours) {
            total += hour.toULongLong();
        }
        return total;
    }

    QTemporaryDir home;
    XvfbServer server;
    PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> connection;
    FakeStatusNotifierWatcher watcher;
    FakeNotificationService notifications;
    QByteArray output;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> terminal;
    std::unique_ptr<QProcess> penmark;
};

} // namespace

TEST_F(PenmarkSaveFailureEndToEndTest, ASaveThatFailsIsToldOnceAndItsRecoveryOnceAndNoWordIsLost) {
    const QString window = startTerminal();
    ASSERT_FALSE(window.isEmpty());
    startPenmark();
    ASSERT_TRUE(waitForOutput("is counting words")) << output.toStdString();
    ASSERT_TRUE(waitFor([&] { return !watcher.registeredItems.isEmpty(); })) << output.toStdString();
    type(window, "seven small birds sing ");
    ASSERT_TRUE(waitForOutput("Status item tooltip: 4 words")) << output.toStdString();

    // The data folder is taken away and a file stands in its place: no save can write, not even as root
    // (a folder without write permission would not stop root).
    ASSERT_TRUE(QDir().rename(dataFolder(), asideFolder()));
    {
        QFile blocker(dataFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    type(window, "over the hill ");
    ASSERT_TRUE(waitForOutput("Status item tooltip: 7 words")) << output.toStdString();

    // Each opening of the digest saves; the first failure is told, the second one adds nothing.
    openDigest("save-failure-digest.png");
    ASSERT_TRUE(waitFor([&] { return !notifications.messages.empty(); })) << output.toStdString();
    // The log shows the tooltip's line break escaped, as every control character.
    EXPECT_TRUE(output.contains("Status item tooltip: 7 words\\nCounts are not being saved"))
        << output.toStdString();
    openDigest();
    processEventsFor(1500);
    EXPECT_EQ(output.count("could not save the day total"), 2) << output.toStdString();
    ASSERT_EQ(notifications.messages.size(), 1u) << output.toStdString();
    const auto& alert = notifications.messages.front();
    EXPECT_EQ(alert.applicationName, "Penmark");
    EXPECT_EQ(alert.summary, "Penmark cannot save your word counts");
    EXPECT_TRUE(alert.body.contains("word_count_stats.plist")) << alert.body.toStdString();
    EXPECT_TRUE(alert.body.contains(dataFolder())) << alert.body.toStdString();
    EXPECT_TRUE(alert.body.contains("Not a directory")) << alert.body.toStdString();
    for (const char* word : {"seven", "birds", "hill"}) {
        EXPECT_FALSE(alert.body.contains(word)) << alert.body.toStdString();
    }

    // The folder is back: the next save writes every word and says so once.
    ASSERT_TRUE(QFile::remove(dataFolder()));
    ASSERT_TRUE(QDir().rename(asideFolder(), dataFolder()));
    const qsizetype recoveredFrom = output.size();
    openDigest("save-recovered-digest.png");
    ASSERT_TRUE(waitFor([&] { return notifications.messages.size() >= 2; })) << output.toStdString();
    openDigest();
    processEventsFor(1500);
    ASSERT_EQ(notifications.messages.size(), 2u) << output.toStdString();
    const auto& recovery = notifications.messages.back();
    EXPECT_EQ(recovery.summary, "Penmark's word counts are saved again");
    EXPECT_EQ(recovery.replacesId, notifications.nextId - 2); // in place of the alert
    EXPECT_EQ(savedTotalOfToday(), 7u);
    EXPECT_TRUE(output.mid(recoveredFrom).contains("Status item tooltip: 7 words\n")) << output.toStdString();
    EXPECT_FALSE(output.mid(recoveredFrom).contains("Counts are not being saved")) << output.toStdString();

    // Quitting saves the day once more, with every word.
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("today's counts are saved")) << output.toStdString();
    EXPECT_EQ(savedTotalOfToday(), 7u);
    EXPECT_EQ(notifications.messages.size(), 2u);
}
