#include "Platform/Logging/ApplicationLog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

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

TEST(ApplicationLogFolder, FollowsTheStateHome) {
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(ApplicationLog::standardLogFolder(), QStringLiteral("/somewhere/state/Penmark/logs"));
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(ApplicationLog::standardLogFolder(),
              QDir::homePath() + QStringLiteral("/.local/state/Penmark/logs"));
}

} // namespace
