#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// penmark-wc counts with the library's strategies, one line per file, and fails when a count is undetermined.
TEST(PenmarkWc, PrintsCountsOrUndeterminedPerFile) {
    QTemporaryDir dir;
    write(dir.filePath("a.txt"), "three small words");
    write(dir.filePath("b.rtf"), "{\\rtf1 two words}");
    write(dir.filePath("c.txt"), "caf\xE9");
    write(dir.filePath("d.pdf"), "not counted");

    QProcess tool;
    tool.start(PENMARK_WC_PATH, {dir.filePath("a.txt"), dir.filePath("b.rtf")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardOutput(),
              "3\t" + dir.filePath("a.txt").toUtf8() + "\n2\t" + dir.filePath("b.rtf").toUtf8() + "\n");

    tool.start(PENMARK_WC_PATH, {dir.filePath("c.txt"), dir.filePath("d.pdf")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(tool.readAllStandardOutput(), "undetermined\t" + dir.filePath("c.txt").toUtf8() +
                                                "\nundetermined\t" + dir.filePath("d.pdf").toUtf8() + "\n");
    EXPECT_TRUE(tool.readAllStandardError().contains("is not valid UTF-8 text"));
}

} // namespace
