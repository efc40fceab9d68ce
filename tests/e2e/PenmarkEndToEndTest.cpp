#include "Platform/PropertyList/PropertyListReader.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Support/PrivateSessionBus.h"
#include "tests/Support/QtPrinters.h"
#include "tests/e2e/LaunchQuestion.h"
#include "tests/e2e/RecordCounts.h"
#include "tests/e2e/WatchedTerminal.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Words typed in the watched terminal (the last one ended by a click into the other window) and in the
// unwatched one. None of them may ever reach a file.
const QString watchedSentence = QStringLiteral("quiet harbor lanterns glow");
const QString unwatchedSentence = QStringLiteral("amber willow ");
constexpr quint64 watchedWords = 4;
constexpr quint64 unwatchedWords = 2;
const QString terminalId = QStringLiteral("debian-xterm");

class PenmarkEndToEndTest : public ::testing::Test {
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
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }

    void TearDown() override {
        for (auto* process : {penmark.get(), watchedTerminal.get(), otherTerminal.get(), windowManager.get(),
                              systemBus.get()}) {
            if (process != nullptr) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    QString dataFolder() const { return home.filePath("data/Penmark"); }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM"); // the real X display
        environment.remove("SESSION_MANAGER");
        if (!systemBusAddress.isEmpty()) {
            environment.insert("DBUS_SYSTEM_BUS_ADDRESS", systemBusAddress);
        }
        return environment;
    }

    // A private message bus that penmark takes for the system bus, as on a desktop; false without one.
    bool startSystemBus() {
        systemBus = std::make_unique<QProcess>();
        systemBus->start("dbus-daemon", PrivateSessionBus::daemonArguments());
        if (!systemBus->waitForStarted(5000)) {
            return false;
        }
        processEventsUntil(
            [&] {
                systemBus->waitForReadyRead(20);
                return systemBus->canReadLine();
            },
            5000);
        systemBusAddress = QString::fromLatin1(systemBus->readLine()).trimmed();
        return !systemBusAddress.isEmpty();
    }

    // Types in a terminal, then ends the X server as the end of a session does: the count is saved all the
    // same.
    void expectTheDaySavedWhenTheDisplayEnds() {
        const QString watched = startTerminal(watchedTerminal, {});
        ASSERT_FALSE(watched.isEmpty());
        penmark = startPenmark();
        QByteArray output;
        ASSERT_TRUE(waitForLine(*penmark, "is counting words", &output)) << output.toStdString();

        xdotool({"windowactivate", "--sync", watched});
        xdotool({"type", "--delay", "30", unwatchedSentence});
        processEventsFor(1000);
        server.stop();
        ASSERT_TRUE(penmark->waitForFinished(15000));
        output.append(penmark->readAll());

        const QVariantMap totals = readPropertyList("word_count_stats.plist");
        EXPECT_EQ(countsTotal(totals.value(QDate::currentDate().toString("yyyy-MM-dd"))), unwatchedWords)
            << output.toStdString();
    }

    // changes: variables that differ from the test's environment.
    std::unique_ptr<QProcess> startPenmark(const QMap<QString, QString>& changes = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            env.insert(change.key(), change.value());
        }
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(PENMARK_EXECUTABLE, {});
        process->waitForStarted(5000);
        return process;
    }

    // A terminal whose typing goes nowhere; answers its window.
    QString startTerminal(std::unique_ptr<QProcess>& process, const QStringList& classArguments) {
        process = server.launch("xterm", classArguments + QStringList{"-e", "sh", "-c", "cat > /dev/null"});
        QProcess search;
        search.setProcessEnvironment(environment());
        search.start("xdotool", {"search", "--sync", "--pid", QString::number(process->processId())});
        search.waitForFinished(10000);
        return QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0).trimmed();
    }

    void xdotool(const QStringList& arguments) { ASSERT_EQ(server.run("xdotool", arguments), 0); }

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

    // Every file under the three folders with a digest of its contents.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        for (const char* folder : {"data", "config", "state"}) {
            QDirIterator it(home.filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                // A file that can't be read is kept apart from an empty one.
                files.insert(path, file.open(QIODevice::ReadOnly)
                                       ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray());
            }
        }
        return files;
    }

    // The files added, removed or changed between two snapshots. The document store's shared-memory index
    // is left out: the running program's own reads of its store write to it.
    static QStringList changedFiles(const QMap<QString, QByteArray>& before,
                                    const QMap<QString, QByteArray>& after) {
        QStringList changed;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (it.key().endsWith("-shm")) {
                continue;
            }
            if (before.value(it.key()) != it.value()) {
                changed << it.key();
            }
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!after.contains(it.key()) && !it.key().endsWith("-shm")) {
                changed << it.key();
            }
        }
        return changed;
    }

    bool waitForLine(QProcess& process, const QByteArray& text, QByteArray* output) {
        return processEventsUntil(
            [&] {
                process.waitForReadyRead(20);
                output->append(process.readAll());
                return output->contains(text);
            },
            15000);
    }

    QTemporaryDir home;
    std::unique_ptr<QProcess> systemBus;
    QString systemBusAddress;
    XvfbServer server;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> watchedTerminal;
    std::unique_ptr<QProcess> otherTerminal;
    std::unique_ptr<QProcess> penmark;
};

TEST_F(PenmarkEndToEndTest, CountsWordsTypedInOtherApplicationsAndKeepsNoneOfTheText) {
    {
        QFile applications(dataFolder() + "/applications.plist");
        ASSERT_TRUE(applications.open(QIODevice::WriteOnly));
        applications.write(::watchedTerminal);
    }
    const QString watched = startTerminal(watchedTerminal, {});
    const QString other = startTerminal(otherTerminal, {"-class", "Scratchpad"});
    ASSERT_FALSE(watched.isEmpty());
    ASSERT_FALSE(other.isEmpty());

    penmark = startPenmark();
    QByteArray output;
    ASSERT_TRUE(waitForLine(*penmark, "is counting words", &output)) << output.toStdString();

    // A second penmark that cannot reach the running one (it looks in another runtime folder) says so,
    // exits at once and changes no file.
    const auto before = snapshot();
    QTemporaryDir otherRuntimeFolder;
    auto second = startPenmark({{"XDG_RUNTIME_DIR", otherRuntimeFolder.path()}});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_NE(second->exitCode(), 0);
    EXPECT_TRUE(second->readAll().contains("already running"));
    EXPECT_EQ(changedFiles(before, snapshot()), QStringList());

    // Typed in the watched terminal; the click into the other window ends the last word and brings
    // that window to the front, but the word still belongs to the terminal it was typed in.
    xdotool({"windowactivate", "--sync", watched});
    xdotool({"type", "--delay", "30", watchedSentence});
    // Time for penmark to take in the typing before anything else happens, even on a busy machine.
    processEventsFor(1000);
    xdotool({"mousemove", "--window", other, "20", "20"});
    // The window manager brings the other window to the front on the press, well before the release.
    xdotool({"mousedown", "1"});
    processEventsFor(500);
    xdotool({"mouseup", "1"});
    processEventsFor(300);
    xdotool({"windowactivate", "--sync", other});
    xdotool({"type", "--delay", "30", unwatchedSentence});
    processEventsFor(1000);

    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();

    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QVariantMap totals = readPropertyList("word_count_stats.plist");
    ASSERT_TRUE(totals.contains(today)) << output.toStdString();
    EXPECT_EQ(countsTotal(totals.value(today)), watchedWords + unwatchedWords);

    const QVariantMap records = readPropertyList("app_records.plist");
    const QVariantList day = records.value(today).toList();
    ASSERT_EQ(day.size(), 1) << output.toStdString();
    EXPECT_EQ(day.front().toMap().value("id").toString(), terminalId);
    EXPECT_EQ(countsTotal(day.front().toMap().value("counts")), watchedWords);

    // No typed word in any file under the three folders, nor in what the program printed.
    for (const QString& word : (watchedSentence + " " + unwatchedSentence).split(' ', Qt::SkipEmptyParts)) {
        for (const QString& path : snapshot().keys()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(word.toUtf8()))
                << word.toStdString() << " in " << path.toStdString();
        }
        EXPECT_FALSE(output.contains(word.toUtf8())) << word.toStdString();
    }
}

TEST_F(PenmarkEndToEndTest, SaysWhatFailedAndExitsWithAFailureWhenItsRecordsCannotBeKept) {
    // Counts that cannot be saved at quit: the data folder is gone and a file stands in its place.
    penmark = startPenmark();
    QByteArray output;
    ASSERT_TRUE(waitForLine(*penmark, "is counting words", &output)) << output.toStdString();
    ASSERT_TRUE(QDir().rename(dataFolder(), dataFolder() + ".moved"));
    {
        QFile blocker(dataFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAll());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_NE(penmark->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("could not be saved to word_count_stats.plist")) << output.toStdString();
    EXPECT_FALSE(output.contains("today's counts are saved")) << output.toStdString();

    // A data folder of another account is refused before anything is counted into it.
    ASSERT_TRUE(QFile::remove(dataFolder()));
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    if (::chown(QFile::encodeName(dataFolder()).constData(), 65534, 65534) != 0) {
        GTEST_SKIP() << "this account cannot give a folder to another account";
    }
    auto refused = startPenmark();
    ASSERT_TRUE(refused->waitForFinished(10000));
    const QByteArray said = refused->readAll();
    EXPECT_NE(refused->exitCode(), 0);
    EXPECT_TRUE(said.contains("belongs to another account")) << said.toStdString();
    EXPECT_TRUE(said.contains(QFile::encodeName(dataFolder()))) << said.toStdString();
    EXPECT_TRUE(QDir(dataFolder()).isEmpty());
}

TEST_F(PenmarkEndToEndTest, SavesTheDayWhenTheDisplayEndsWithTheSession) {
    expectTheDaySavedWhenTheDisplayEnds();
}

TEST_F(PenmarkEndToEndTest, SavesTheDayWhenTheDisplayEndsOnADesktopWithASystemBus) {
    // With a system bus, the start logs nothing before the exit handler is installed.
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is needed";
    }
    ASSERT_TRUE(startSystemBus());
    expectTheDaySavedWhenTheDisplayEnds();
}

} // namespace
