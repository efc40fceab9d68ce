#include "Analytics/Export/Exporter.h"
#include "AnalyticsFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace AnalyticsTesting;

RangedAppScores fixture() {
    AppScores notes{AppID("org.example.Notes"), {{Day(2021, 3, 1), 120}, {Day(2021, 3, 7), 5}}};
    AppScores editor{AppID("org.example.Editor"), {{Day(2021, 3, 1), 3}, {Day(2021, 3, 8), 1000}}};
    return {days({2021, 3, 1}, {2021, 3, 8}), AppIDUnique<AppScores>{notes, editor}};
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ExporterTest, WritesOneLinePerDayWithoutHeaderOrTrailingLineFeed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("words.csv");
    Exporter exporter{CSVConverter(berlin())};
    exporter.receive(fixture());
    ASSERT_TRUE(std::holds_alternative<Exporter::Written>(exporter.exportTo(path)));
    EXPECT_EQ(contents(path), QByteArray("2021-03-01,123\n2021-03-02,0\n2021-03-03,0\n2021-03-04,0\n"
                                         "2021-03-05,0\n2021-03-06,0\n2021-03-07,5\n2021-03-08,1000"));
}

TEST(ExporterTest, NothingIsWrittenWithoutScoresOrForARangeWithoutDates) {
    QTemporaryDir dir;
    const QString path = dir.filePath("words.csv");
    Exporter exporter{CSVConverter(berlin())};
    EXPECT_TRUE(std::holds_alternative<Exporter::NothingToExport>(exporter.exportTo(path)));
    exporter.receive(RangedAppScores{days({2021, 2, 27}, {2021, 2, 30}), {}});
    EXPECT_TRUE(std::holds_alternative<Exporter::NothingToExport>(exporter.exportTo(path)));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ExporterTest, AFailedWriteGivesItsReasonAndLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath("not-a-folder");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    Exporter exporter{CSVConverter(berlin())};
    exporter.receive(fixture());
    const auto result = exporter.exportTo(blocker + "/words.csv");
    const auto* failed = std::get_if<Exporter::Failed>(&result);
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->reason.isEmpty());
    EXPECT_EQ(contents(blocker), "old");
}

TEST(ExporterTest, AWriteReplacesAnOlderFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("words.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    Exporter exporter{CSVConverter(berlin())};
    exporter.receive(RangedAppScores{DayRange(Day(2021, 3, 7)), {}});
    ASSERT_TRUE(std::holds_alternative<Exporter::Written>(exporter.exportTo(path)));
    EXPECT_EQ(contents(path), "2021-03-07,0");
    EXPECT_EQ(int(QFile::permissions(path) & 0x0777), 0x0600) << "the export is the user's alone";
}

// The user picked a name that is a symbolic link (to a file elsewhere, or to nothing): the export takes
// the link's place; the file it pointed to keeps its contents and its mode.
TEST(ExporterTest, AnExportOntoASymbolicLinkReplacesTheLinkNotItsTarget) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("shared.csv");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::ReadOther));
    const auto sharedMode = QFile::permissions(target);
    const QString link = dir.filePath("words.csv");
    const QString dangling = dir.filePath("old.csv");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("gone.csv"), dangling));

    Exporter exporter{CSVConverter(berlin())};
    exporter.receive(RangedAppScores{DayRange(Day(2021, 3, 7)), {}});
    for (const QString& path : {link, dangling}) {
        ASSERT_TRUE(std::holds_alternative<Exporter::Written>(exporter.exportTo(path))) << path.toStdString();
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << path.toStdString();
        EXPECT_EQ(contents(path), "2021-03-07,0");
        EXPECT_EQ(int(QFile::permissions(path) & 0x0777), 0x0600);
    }
    EXPECT_EQ(contents(target), "someone else's");
    EXPECT_EQ(QFile::permissions(target), sharedMode);
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("gone.csv")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"old.csv", "words.csv"}));
}

} // namespace
