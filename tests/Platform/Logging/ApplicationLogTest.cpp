#include "Platform/Logging/ApplicationLog.h"

#include "Platform/Logging/LogText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 0777;
}

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Each test gets a default logger of its own, without the program's sinks.
class ApplicationLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::null_sink_mt>()));
    }
    void TearDown() override {
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::null_sink_mt>()));
    }

    QString folder() const { return home.filePath(QStringLiteral("state/Penmark/logs")); }
    QString todaysFile() const {
        return QDir(folder()).filePath(
            QStringLiteral("penmark_%1.log").arg(QDate::currentDate().toString(Qt::ISODate)));
    }

    QTemporaryDir home;
};

TEST_F(ApplicationLogTest, WritesTodaysFileInAFolderOnlyTheUserCanRead) {
    ASSERT_EQ(ApplicationLog::install({folder(), 7, false}), QString());
    spdlog::info("a line for the file");

    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("state/Penmark"))), 0700u);
    EXPECT_EQ(modeOf(todaysFile()), 0600u);
    QFile file(todaysFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("a line for the file"));
}

TEST_F(ApplicationLogTest, AFolderMadeByOthersIsNarrowedAndAnExistingFileToo) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    touch(todaysFile());
    ASSERT_EQ(::chmod(QFile::encodeName(todaysFile()).constData(), 0644), 0);

    ASSERT_EQ(ApplicationLog::install({folder(), 7, false}), QString());

    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(todaysFile()), 0600u);
}

TEST_F(ApplicationLogTest, KeepsTheNewestSevenFilesEvenAfterDaysWithoutARun) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Ten old files with gaps between their days, and a file of someone else's that stays.
    const QDate today = QDate::currentDate();
    for (int daysAgo : {2, 3, 5, 9, 10, 20, 30, 40, 41, 50}) {
        touch(QDir(folder()).filePath(
            QStringLiteral("penmark_%1.log").arg(today.addDays(-daysAgo).toString(Qt::ISODate))));
    }
    touch(QDir(folder()).filePath(QStringLiteral("notes.txt")));

    ASSERT_EQ(ApplicationLog::install({folder(), 7, false}), QString());

    QStringList expected;
    for (int daysAgo : {20, 10, 9, 5, 3, 2}) {
        expected.append(QStringLiteral("penmark_%1.log").arg(today.addDays(-daysAgo).toString(Qt::ISODate)));
    }
    expected.append(QFileInfo(todaysFile()).fileName());
    EXPECT_EQ(ApplicationLog::logFiles(folder()), expected);
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("notes.txt"))));
}

TEST_F(ApplicationLogTest, AFolderThatCannotBeMadeIsReportedAndTheProgramGoesOn) {
    touch(home.filePath(QStringLiteral("state")));
    const QString problem = ApplicationLog::install({folder(), 7, false});
    EXPECT_FALSE(problem.isEmpty());
    spdlog::info("still logging");
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST_F(ApplicationLogTest, WhatStandsInPlaceOfTodaysFileIsNeitherFollowedNorWrittenAndTheOtherLogsGoOn) {
    const QString target = home.filePath(QStringLiteral("someone-elses.txt"));
    const struct {
        const char* name;
        std::function<void(const QString&)> place;
        const char* reason;
    } cases[] = {
        {"a link to a file", [&](const QString& at) { QFile::link(target, at); }, "symbolic link"},
        {"a link to nowhere", [&](const QString& at) { QFile::link(home.filePath("nothing"), at); },
         "symbolic link"},
        {"a named pipe", [](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0644); },
         "cannot be opened"},
        {"a folder", [](const QString& at) { QDir().mkpath(at); }, "cannot be opened"},
    };
    for (const auto& in : cases) {
        SCOPED_TRACE(in.name);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile::remove(home.filePath("nothing"));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("kept as it is\n");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
        in.place(todaysFile());
        auto others = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", others));

        const QString problem = ApplicationLog::install({folder(), 7, false});
        spdlog::info("a line after the refusal");

        EXPECT_TRUE(problem.contains(in.reason)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(todaysFile())) << problem.toStdString();
        EXPECT_EQ(contentsOf(target), "kept as it is\n");
        EXPECT_EQ(modeOf(target), 0644u);
        EXPECT_FALSE(QFile::exists(home.filePath("nothing")));
        ASSERT_EQ(others->last_formatted(1).size(), 1u);
        EXPECT_NE(others->last_formatted(1).front().find("a line after the refusal"), std::string::npos);
    }
}

TEST_F(ApplicationLogTest, ANameWithControlCharactersLogsAsOneLineWithThemEscaped) {
    ASSERT_EQ(ApplicationLog::install({folder(), 7, false}), QString());
    spdlog::warn("cannot read {}", "/home/a/Draft\n[2024-01-01 00:00:00.000] [error] forged\r\x1b[2J.docx");
    spdlog::info("the next line");

    const QList<QByteArray> lines = contentsOf(todaysFile()).split('\n');
    ASSERT_EQ(lines.size(), 3) << contentsOf(todaysFile()).toStdString(); // two lines and the end
    EXPECT_TRUE(lines[0].endsWith("cannot read /home/a/Draft\\n[2024-01-01 00:00:00.000] [error] "
                                  "forged\\r\\x1b[2J.docx"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("the next line"));
}

TEST(LogText, EscapesControlCharactersAndLineSeparatorsAndKeepsTheRest) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain /home/a b/Résumé.docx", "plain /home/a b/Résumé.docx"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"next\u0085line\u2028sep\u2029par", "next\\u0085line\\u2028sep\\u2029par"},
        {"\xff\xfe not UTF-8", "\xff\xfe not UTF-8"},
    };
    for (const auto& in : cases) {
        EXPECT_EQ(LogText::escaped(in.text), in.escaped);
    }
    EXPECT_EQ(LogText::escaped(QStringLiteral("a\nb")), "a\\nb");
}

TEST(ApplicationLogFolder, FollowsTheStateHome) {
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(ApplicationLog::standardLogFolder(), QStringLiteral("/somewhere/state/Penmark/logs"));
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(ApplicationLog::standardLogFolder(),
              QDir::homePath() + QStringLiteral("/.local/state/Penmark/logs"));
}

} // namespace

// A line goes to one place besides the file: the journal would keep it twice from standard error and the
// system log.
TEST(ApplicationLogConsole, StandardErrorWhenSomeoneReadsItTheSystemLogWhenItIsTheJournalOrNowhere) {
    using Console = ApplicationLog::Console;
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_EQ(ApplicationLog::consoleFor(pipeEnds[1], {}), Console::standardError);

    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0) {
        const int follower = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
        ASSERT_GE(follower, 0);
        EXPECT_EQ(ApplicationLog::consoleFor(follower, {}), Console::standardError);
        ::close(follower);
    }
    if (terminal >= 0) {
        ::close(terminal);
    }

    // The journal's stream: the device and inode the service manager put into JOURNAL_STREAM.
    struct stat status {};
    ASSERT_EQ(::fstat(pipeEnds[1], &status), 0);
    const QByteArray stream =
        QByteArray::number(qulonglong(status.st_dev)) + ':' + QByteArray::number(qulonglong(status.st_ino));
    EXPECT_EQ(ApplicationLog::consoleFor(pipeEnds[1], stream), Console::systemLog);
    // A variable left from a parent whose standard error was the journal names another stream.
    int otherEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(otherEnds), 0);
    EXPECT_EQ(ApplicationLog::consoleFor(otherEnds[1], stream), Console::standardError);
    EXPECT_EQ(ApplicationLog::consoleFor(otherEnds[1], "garbage"), Console::standardError);

    const int null = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(null, 0);
    EXPECT_EQ(ApplicationLog::consoleFor(null, {}), Console::systemLog);
    ::close(null);
    // Closed.
    ::close(otherEnds[0]);
    ::close(otherEnds[1]);
    EXPECT_EQ(ApplicationLog::consoleFor(otherEnds[1], {}), Console::systemLog);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}
