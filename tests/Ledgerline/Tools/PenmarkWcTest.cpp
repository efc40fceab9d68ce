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
    // The path once, then one plain sentence: no path repeated inside the reason, no reader's jargon.
    EXPECT_EQ(tool.readAllStandardError(), "penmark-wc: " + dir.filePath("c.txt").toUtf8() +
                                               ": Penmark can't tell which characters this text file uses.\n"
                                               "penmark-wc: " +
                                               dir.filePath("d.pdf").toUtf8() +
                                               ": not a document Penmark counts (plain text, RTF, Word)\n");
}

// A damaged Word document says so in one sentence; the path is not repeated inside it.
TEST(PenmarkWc, ADamagedWordDocumentIsOneSentence) {
    QTemporaryDir dir;
    write(dir.filePath("x.docx"), "PK\x03\x04 but nothing more");
    QProcess tool;
    tool.start(PENMARK_WC_PATH, {dir.filePath("x.docx")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(tool.readAllStandardError(), "penmark-wc: " + dir.filePath("x.docx").toUtf8() +
                                               ": This Word document is damaged: it can't be opened.\n");
}

// A file that is not there, a folder and a file of no counted kind are undetermined, each with its reason
// on standard error, as the manual says.
TEST(PenmarkWc, SaysWhyAFileIsUndetermined) {
    QTemporaryDir dir;
    write(dir.filePath("a.txt"), "three small words");
    write(dir.filePath("d.pdf"), "not counted");
    const QString missing = dir.filePath("gone.txt");

    QProcess tool;
    tool.start(PENMARK_WC_PATH, {missing, dir.path(), dir.filePath("d.pdf"), dir.filePath("a.txt")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(tool.readAllStandardOutput(), "undetermined\t" + missing.toUtf8() + "\nundetermined\t" +
                                                dir.path().toUtf8() + "\nundetermined\t" +
                                                dir.filePath("d.pdf").toUtf8() + "\n3\t" +
                                                dir.filePath("a.txt").toUtf8() + "\n");
    const QList<QByteArray> reasons = tool.readAllStandardError().trimmed().split('\n');
    ASSERT_EQ(reasons.size(), 3) << reasons.join('\n').toStdString();
    EXPECT_EQ(reasons[0], "penmark-wc: " + missing.toUtf8() + ": No such file or directory");
    EXPECT_EQ(reasons[1], "penmark-wc: " + dir.path().toUtf8() + ": Is a directory");
    EXPECT_TRUE(reasons[2].startsWith("penmark-wc: " + dir.filePath("d.pdf").toUtf8() + ": not a document"));
}

// --help and --version answer on standard output with status 0, as penmark's own; a wrong command line
// says what is wrong on standard error with status 2.
TEST(PenmarkWc, HelpAndVersionAnswerAndAWrongCommandLineEndsWithStatus2) {
    const struct {
        QStringList arguments;
        int status;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        {{"--help"}, 0, "--time", ""},
        {{"-h"}, 0, "FILE...", ""},
        {{"--version"}, 0, "penmark-wc (Penmark) ", ""},
        {{}, 2, "", "penmark-wc: no file given"},
        {{"--bogus", "a.txt"}, 2, "", "penmark-wc: Unknown option 'bogus'."},
    };
    for (const auto& c : cases) {
        QProcess tool;
        tool.start(PENMARK_WC_PATH, c.arguments);
        ASSERT_TRUE(tool.waitForFinished(30000));
        const QByteArray out = tool.readAllStandardOutput();
        const QByteArray err = tool.readAllStandardError();
        EXPECT_EQ(tool.exitCode(), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        EXPECT_EQ(out.isEmpty(), c.out.isEmpty()) << out.toStdString();
        EXPECT_TRUE(err.startsWith(c.err)) << err.toStdString();
        EXPECT_EQ(err.isEmpty(), c.err.isEmpty()) << err.toStdString();
    }
}

} // namespace
