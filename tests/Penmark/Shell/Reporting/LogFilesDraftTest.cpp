#include "Penmark/Shell/Reporting/PMKLogFilesDraft.h"
#include "tests/Support/FakeProgram.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using ErrorReporter::MailDrafter;

struct SubjectCase {
    const char* name;
    QVariantMap dictionary;
    const char* subject;
};

class LogFilesSubjectTest : public testing::TestWithParam<SubjectCase> {};

TEST_P(LogFilesSubjectTest, ShowsAQuestionMarkForWhatIsMissing) {
    EXPECT_EQ(PMKLogFilesDraft::subject(Infos{GetParam().dictionary}), GetParam().subject);
}

INSTANTIATE_TEST_SUITE_P(
    Items, LogFilesSubjectTest,
    testing::Values(SubjectCase{"both",
                                {{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", "123"}},
                                "Penmark Log Files (v1.4.0 b123)"},
                    SubjectCase{"numeric build",
                                {{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", 123}},
                                "Penmark Log Files (v1.4.0 b?)"},
                    SubjectCase{"neither", {}, "Penmark Log Files (v? b?)"}));

class LogFilesDraftTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(logs.isValid());
        for (const QString& name :
             {QStringLiteral("penmark_2026-12-16.log"), QStringLiteral("penmark 'b\" c.log")}) {
            QFile file(logs.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(logs.path()).mkdir(QStringLiteral("old")));
        ASSERT_TRUE(
            QFile::link(QStringLiteral("/etc/hostname"), logs.filePath(QStringLiteral("linked.log"))));
    }

    PMKLogFilesDraft draft(const QVariantMap& dictionary) {
        auto recordOpening = [this](const QUrl& url) {
            opened.push_back(url);
            return mailtoOpens;
        };
        return PMKLogFilesDraft(Infos{dictionary}, MailDrafter(QStringLiteral("xdg-email"), recordOpening),
                                ErrorReporter::ReportByHand(
                                    QStringLiteral("help@penmark.test"), logs.path(),
                                    [this](const QUrl& url, ErrorReporter::ReportByHand::NotShown notShown) {
                                        opened.push_back(url);
                                        folderNotShown = std::move(notShown);
                                        return true;
                                    }));
    }

    QTemporaryDir logs;
    std::vector<QUrl> opened;
    // Whether the desktop has a program for mailto: addresses.
    bool mailtoOpens = true;
    // What the file manager's opener calls when it fails afterwards.
    ErrorReporter::ReportByHand::NotShown folderNotShown;
};

TEST_F(LogFilesDraftTest, AttachesEachLogFileToTheDraft) {
    FakeProgram fake(QStringLiteral("xdg-email"));
    EXPECT_EQ(draft({}).send(), MailDrafter::Outcome::mailProgram);
    const auto arguments = fake.arguments();
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments,
              (QStringList{"--utf8", "--subject", "Penmark Log Files (v? b?)", "--body",
                           "(Add your problem description here and on which day the problem occurred.)\n\n",
                           "--attach", logs.filePath("penmark 'b\" c.log"), "--attach",
                           logs.filePath("penmark_2026-12-16.log"), "help@penmark.test"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(LogFilesDraftTest, WithoutXdgEmailOpensADraftAndTheLogFolder) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    const auto outcome = draft({}).send();
    qputenv("PATH", path);
    EXPECT_EQ(outcome, MailDrafter::Outcome::mailtoWithoutAttachments);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].path(), "help@penmark.test");
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(logs.path()));
}

TEST_F(LogFilesDraftTest, WithoutAnyMailProgramSaysSoAndOpensTheLogFolder) {
    ensureTestApplication();
    mailtoOpens = false;
    QString told;
    QTimer::singleShot(0, [&told] {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(message, nullptr);
        told = message->text();
        message->accept();
    });
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    const auto outcome = draft({}).send();
    qputenv("PATH", path);
    EXPECT_EQ(outcome, MailDrafter::Outcome::failed);
    EXPECT_TRUE(told.startsWith("No e-mail program could be opened on this desktop")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(logs.path())));
    EXPECT_TRUE(told.contains("help@penmark.test"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(logs.path()));
}

// xdg-email of xdg-utils on a desktop without a mail program starts, then ends with status 3; xdg-open
// then finds no file manager either.
TEST_F(LogFilesDraftTest, AnXdgEmailThatOpensNothingIsToldAsNoDraftWithWhereTheLogsAre) {
    ensureTestApplication();
    FakeProgram fake(QStringLiteral("xdg-email"), 3);
    QString told;
    QString toldAfterTheFolder;
    // The message comes once xdg-email has ended, while the program goes on.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (message == nullptr) {
            return;
        }
        poll.stop();
        told = message->text();
        ASSERT_TRUE(folderNotShown);
        folderNotShown();
        toldAfterTheFolder = message->text();
        message->accept();
    });
    poll.start();
    auto drafting = draft({});
    EXPECT_EQ(drafting.send(), MailDrafter::Outcome::mailProgram);
    EXPECT_TRUE(fake.arguments().has_value());
    EXPECT_TRUE(told.isEmpty()) << "told before xdg-email ended";
    QDeadlineTimer deadline(10000);
    while (told.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(told.startsWith("No e-mail program could be opened on this desktop")) << told.toStdString();
    EXPECT_TRUE(told.contains("is open in your file manager")) << told.toStdString();
    // The file manager did not show the folder: the message says where the files are.
    EXPECT_TRUE(
        toldAfterTheFolder.contains("Please send the log files in " + QDir::toNativeSeparators(logs.path())))
        << toldAfterTheFolder.toStdString();
    EXPECT_TRUE(toldAfterTheFolder.contains("help@penmark.test"));
}

TEST(LogFilesFolderTest, FollowsTheStateHome) {
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state");
    EXPECT_EQ(PMKLogFilesDraft::standardLogFolder(), "/tmp/state/Penmark/logs");
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(PMKLogFilesDraft::standardLogFolder(), QDir::homePath() + "/.local/state/Penmark/logs");
    qputenv("XDG_STATE_HOME", stateHome);
}

} // namespace
