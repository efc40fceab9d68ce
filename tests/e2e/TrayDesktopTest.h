#pragma once

#include "Platform/PropertyList/PropertyListReader.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Support/PrivateSessionBus.h"
#include "tests/e2e/FakeStatusNotifierWatcher.h"
#include "tests/e2e/LaunchQuestion.h"
#include "tests/e2e/WatchedTerminal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

// A desktop for the tray's end-to-end tests: a private X server with openbox, a home of the test's own
// whose watch list holds the terminal, and helpers to drive penmark, the tray and its windows as a user
// does with xdotool. A tray (trayer) or a private session bus with a StatusNotifierWatcher is started by
// the test that wants one.
class TrayDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (const QString missing = XvfbServer::missingDesktopProgram(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is needed";
        }
        if (!QFile::exists("/usr/share/applications/debian-xterm.desktop")) {
            GTEST_SKIP() << "the xterm package's desktop file is needed";
        }
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        // A runtime folder of the test's own, private as a desktop's is.
        ASSERT_TRUE(QDir().mkpath(home.filePath("runtime")));
        ASSERT_TRUE(QFile::setPermissions(home.filePath("runtime"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
        ASSERT_TRUE(QDir().mkpath(home.filePath("data/Penmark")));
        QFile applications(home.filePath("data/Penmark/applications.plist"));
        ASSERT_TRUE(applications.open(QIODevice::WriteOnly));
        applications.write(watchedTerminal);
    }

    void TearDown() override {
        for (auto* process :
             {penmark.get(), terminal.get(), tray.get(), windowManager.get(), sessionBus.get()}) {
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
        // Without a session bus of the test's own, the tray is the X11 one.
        environment.insert("DBUS_SESSION_BUS_ADDRESS",
                           sessionBusAddress.isEmpty() ? "disabled:" : sessionBusAddress);
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("SESSION_MANAGER");
        for (const QString& name : extraEnvironment.keys()) {
            environment.insert(name, extraEnvironment.value(name));
        }
        return environment;
    }

    bool startSessionBus() {
        sessionBus = std::make_unique<QProcess>();
        sessionBus->start("dbus-daemon", PrivateSessionBus::daemonArguments());
        if (!sessionBus->waitForStarted(5000) || !sessionBus->waitForReadyRead(5000)) {
            return false;
        }
        processEventsUntil([&] { return sessionBus->canReadLine() || !sessionBus->waitForReadyRead(20); },
                           5000);
        sessionBusAddress = QString::fromLatin1(sessionBus->readLine()).trimmed();
        return !sessionBusAddress.isEmpty();
    }

    void startPenmark(const QStringList& arguments = {}) {
        penmark = std::make_unique<QProcess>();
        penmark->setProcessEnvironment(environment());
        penmark->setProcessChannelMode(QProcess::MergedChannels);
        penmark->start(PENMARK_EXECUTABLE, arguments);
        ASSERT_TRUE(penmark->waitForStarted(5000));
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

    // The visible windows of a class or name; empty when there is none.
    QStringList visibleWindows(const QStringList& search) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", QStringList{"search", "--onlyvisible"} + search);
        xdotool.waitForFinished(5000);
        return QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    void screenshot(const QString& name) const {
        // Kept in the test's build folder as an artefact.
        if (!XvfbServer::haveProgram("import")) {
            return;
        }
        server.run("import", {"-window", "root", QDir::current().filePath(name)});
    }

    // The newest stored word count of a monitored document, or what sqlite3 said.
    QString newestDocumentCount() const {
        QProcess sqlite;
        sqlite.start("sqlite3",
                     {home.filePath("data/Penmark/FileWordCount.sqlite"),
                      "SELECT word_count FROM file_word_count ORDER BY date DESC, id DESC LIMIT 1;"});
        sqlite.waitForFinished(5000);
        return QString::fromUtf8(sqlite.readAll()).trimmed();
    }

    static void writeFile(const QString& path, const QByteArray& contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    QSize windowSize(const QString& window) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", {"getwindowgeometry", "--shell", window});
        xdotool.waitForFinished(5000);
        QSize size;
        for (const QString& line : QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n')) {
            if (line.startsWith("WIDTH=")) {
                size.setWidth(line.mid(6).toInt());
            } else if (line.startsWith("HEIGHT=")) {
                size.setHeight(line.mid(7).toInt());
            }
        }
        return size;
    }

    // The place of the tray menu's item of that English text, counted as the Down presses that reach it in
    // the opened menu (1 is "Today's Digest"), from the menu's own list of items: an item added or moved
    // changes no test. 0 when there is no such item.
    static int trayMenuPlace(const QString& name) {
        QFile source(QStringLiteral(PENMARK_TRAY_MENU_SOURCE));
        if (!source.open(QIODevice::ReadOnly)) {
            return 0;
        }
        static const QRegularExpression item(QStringLiteral(R"re(addItem\(tr\("([^"]*)"\))re"));
        int place = 0;
        for (auto found = item.globalMatch(QString::fromUtf8(source.readAll())); found.hasNext();) {
            ++place;
            if (found.next().captured(1) == name) {
                return place;
            }
        }
        return 0;
    }

    // Opens the tray item's context menu and chooses the item of that name by keyboard, as a user does:
    // once the menu is shown (one more window of penmark's), Down until the item, then Return.
    void chooseFromContextMenu(const QString& icon, const QString& name) {
        const int place = trayMenuPlace(name);
        ASSERT_GT(place, 0) << "no item " << name.toStdString() << " in the tray menu";
        const QStringList before = visibleWindows({"--class", "penmark"});
        ASSERT_EQ(server.run("xdotool", {"mousemove", "--window", icon, "10", "10", "click", "3"}), 0);
        ASSERT_TRUE(processEventsUntil(
            [&] {
                const QStringList shown = visibleWindows({"--class", "penmark"});
                return std::any_of(shown.cbegin(), shown.cend(),
                                   [&](const QString& window) { return !before.contains(window); });
            },
            10000))
            << "the tray menu did not open\n"
            << output.toStdString();
        QStringList keys{"key", "--delay", "60"};
        for (int i = 0; i < place; ++i) {
            keys << "Down";
        }
        keys << "Return";
        ASSERT_EQ(server.run("xdotool", keys), 0);
    }

    // The first visible window of exactly that name once one is shown; empty when none came in time.
    QString waitForWindow(const QString& name, int timeoutMs = 10000) {
        QStringList windows;
        processEventsUntil(
            [&] {
                windows = visibleWindows({"--name", "^" + name + "$"});
                return !windows.isEmpty();
            },
            timeoutMs);
        return windows.value(0);
    }

    // Waits for a window of that name to be shown, keeps a picture of the screen, and closes it.
    void expectWindow(const QString& name, const QString& picture) {
        const QString window = waitForWindow(name);
        ASSERT_FALSE(window.isEmpty()) << name.toStdString() << "\n" << output.toStdString();
        processEventsFor(500);
        screenshot(picture);
        ASSERT_EQ(
            server.run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+w"}),
            0);
        server.run("xdotool", {"windowclose", window});
        processEventsFor(300);
    }

    // An XEmbed tray at the top right of the screen.
    void startTray() {
        tray = server.launch("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request",
                                        "--height", "24", "--SetDockType", "true", "--transparent", "false"});
    }

    // A terminal on the watch list whose typing goes nowhere; answers its window.
    QString startTerminal() {
        terminal = server.launch("xterm", {"-e", "sh", "-c", "cat > /dev/null"});
        QStringList windows;
        processEventsUntil(
            [&] {
                windows = visibleWindows({"--class", "xterm"});
                return !windows.isEmpty();
            },
            10000);
        return windows.value(0);
    }

    // Penmark's icon in the XEmbed tray once it is there; empty when it did not come.
    QString waitForTrayIcon() {
        QStringList icons;
        processEventsUntil(
            [&] {
                icons = visibleWindows({"--class", "penmark"});
                return !icons.isEmpty();
            },
            10000);
        return icons.value(0);
    }

    void clickIcon(const QString& icon, int button = 1) {
        ASSERT_EQ(server.run("xdotool",
                             {"mousemove", "--window", icon, "10", "10", "click", QString::number(button)}),
                  0);
    }

    bool windowIsShown(const QString& name) const {
        return !visibleWindows({"--name", "^" + name + "$"}).isEmpty();
    }

    bool waitUntilGone(const QString& name, int timeoutMs = 5000) {
        return processEventsUntil([&] { return !windowIsShown(name); }, timeoutMs);
    }

    // Types words into the terminal, as the user goes back to writing, and waits until the tray's
    // tooltip shows the new total of the watched applications.
    void typeInTerminal(const QString& terminalWindow, const QString& words, quint64 expectedTotal) {
        ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", terminalWindow}), 0);
        ASSERT_EQ(server.run("xdotool", {"type", "--delay", "30", words}), 0);
        const QByteArray line = "Status item tooltip: " + QByteArray::number(expectedTotal) +
                                (expectedTotal == 1 ? " word" : " words");
        ASSERT_TRUE(waitForOutput(line)) << "expected " << line.toStdString() << "\n" << output.toStdString();
    }

    // The window that has the keyboard.
    QString activeWindowId() const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.displayName());
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", {"getactivewindow"});
        xdotool.waitForFinished(5000);
        return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
    }

    // The user writes on in the terminal while something of Penmark's appears by itself: five words at
    // a time until `appeared` holds, then twice five more. Answers the words typed; every one of them
    // must count, and the terminal must keep the keyboard.
    quint64 typeInTerminalWhile(const QString& terminalWindow, const std::function<bool()>& appeared,
                                int timeoutMs = 30000) {
        if (server.run("xdotool", {"windowactivate", "--sync", terminalWindow}) != 0) {
            return 0;
        }
        quint64 words = 0;
        int afterIt = 0;
        QDeadlineTimer deadline(timeoutMs);
        while (afterIt < 3 && !deadline.hasExpired()) {
            if (server.run("xdotool", {"type", "--delay", "25", "one two three four five "}) != 0) {
                break;
            }
            words += 5;
            penmark->waitForReadyRead(10);
            output.append(penmark->readAll());
            if (afterIt > 0 || appeared()) {
                ++afterIt;
            }
        }
        return words;
    }

    // The user writes on in the terminal while another start of penmark hands over to the running one
    // (autostart, a launcher): answers the words typed until the second start ended and after it, or 0
    // when it did not end in time with status 0.
    quint64 typeInTerminalWhileASecondStartHandsOver(const QString& terminalWindow) {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(PENMARK_EXECUTABLE, QStringList());
        const quint64 typed =
            typeInTerminalWhile(terminalWindow, [&] { return second.state() == QProcess::NotRunning; });
        if (!second.waitForFinished(8000) || second.exitStatus() != QProcess::NormalExit ||
            second.exitCode() != 0) {
            return 0;
        }
        return typed;
    }

    // A record file as a reader sees it while Penmark runs: today's entry in its journal over the file's.
    QVariantMap readRecords(const QString& name) const {
        const auto read = [](const QString& path) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                return QVariantMap();
            }
            QString error;
            const auto value = PropertyListReader::fromXml(file.readAll(), &error);
            return value ? value->toMap() : QVariantMap();
        };
        const QString path = home.filePath("data/Penmark/" + name);
        QVariantMap records = read(path);
        const QVariantMap journal = read(path + ".journal");
        for (auto entry = journal.cbegin(); entry != journal.cend(); ++entry) {
            records.insert(entry.key(), entry.value());
        }
        return records;
    }

    // Today's saved words in all applications (word_count_stats.plist).
    quint64 savedTotalToday() const {
        quint64 total = 0;
        const QVariantList hours =
            readRecords("word_count_stats.plist").value(QDate::currentDate().toString("yyyy-MM-dd")).toList();
        for (const QVariant& count : hours) {
            total += count.toULongLong();
        }
        return total;
    }

    QTemporaryDir home;
    XvfbServer server;
    QString sessionBusAddress;
    // What a test adds to penmark's environment.
    QProcessEnvironment extraEnvironment;
    QByteArray output;
    std::unique_ptr<QProcess> sessionBus;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> tray;
    std::unique_ptr<QProcess> terminal;
    std::unique_ptr<QProcess> penmark;
};
