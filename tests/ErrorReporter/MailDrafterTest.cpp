#include "ErrorReporter/MailDrafter.h"

#include "tests/Support/FakeProgram.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using ErrorReporter::MailDraft;
using ErrorReporter::MailDrafter;

MailDraft draftWithBody(const QString& body) {
    MailDraft draft;
    draft.recipient = QStringLiteral("help@penmark.test");
    draft.subject = QStringLiteral("Report for Penmark  (v1.4.0 b123)");
    draft.body = body;
    return draft;
}

TEST(MailDrafterTest, MailtoFieldsAreEncodedEachOnTheirOwn) {
    MailDraft draft = draftWithBody(QStringLiteral("x&cc=a@b.c=+ 100% done\nnext line"));
    draft.subject = QStringLiteral("a&b=c+d");
    const QUrl url = MailDrafter::mailtoUrl(draft);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "help@penmark.test");

    // Read back as a mail program would: from the encoded form it is handed.
    const QUrlQuery query(QUrl::fromEncoded(url.toEncoded()).query(QUrl::FullyEncoded));
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, "subject");
    EXPECT_EQ(items[0].second, "a&b=c+d");
    EXPECT_EQ(items[1].first, "body");
    EXPECT_EQ(items[1].second, "x&cc=a@b.c=+ 100% done\r\nnext line");
}

TEST(MailDrafterTest, WithoutXdgEmailOpensTheMailtoAddressAndLeavesOutTheHeader) {
    std::vector<QUrl> opened;
    MailDrafter drafter(QStringLiteral("penmark-test-no-such-program"), [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    MailDraft draft = draftWithBody(QStringLiteral("x&cc=a@b.c=+"));
    draft.header = QStringLiteral("Header");
    EXPECT_EQ(drafter.compose(draft), MailDrafter::Outcome::mailto);
    draft.attachments = QStringList{QStringLiteral("/tmp/a.log")};
    EXPECT_EQ(drafter.compose(draft), MailDrafter::Outcome::mailtoWithoutAttachments);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              "x&cc=a@b.c=+");

    MailDrafter refusing(QStringLiteral("penmark-test-no-such-program"), [](const QUrl&) { return false; });
    EXPECT_EQ(refusing.compose(draft), MailDrafter::Outcome::failed);
}

// Runs the event loop until the log holds the text or a few seconds passed: xdg-email's end is awaited
// without blocking.
bool logSaysInTime(const LogCapture& log, const char* text) {
    QDeadlineTimer deadline(10000);
    while (!log.contains(text) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return log.contains(text);
}

TEST(MailDrafterTest, XdgEmailReceivesEveryTextAsOneArgumentWithoutAShell) {
    ensureTestApplication();
    FakeProgram fake(QStringLiteral("xdg-email"));
    const QString odd = fake.folder() + QStringLiteral("/it's \"odd\" $(touch pwned) `touch pwned`.log");
    const QString plain = fake.folder() + QStringLiteral("/penmark.log");
    MailDraft draft = draftWithBody(QStringLiteral("line one\nline \"two\" & $HOME"));
    draft.header = QStringLiteral("Header");
    draft.attachments = QStringList{odd, plain};

    LogCapture log;
    bool mailtoOpened = false;
    MailDrafter drafter(QStringLiteral("xdg-email"), [&](const QUrl&) { return mailtoOpened = true; });
    EXPECT_EQ(drafter.compose(draft), MailDrafter::Outcome::mailProgram);

    const auto arguments = fake.arguments();
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, (QStringList{"--utf8", "--subject", "Report for Penmark  (v1.4.0 b123)", "--body",
                                       "Header\n\nline one\nline \"two\" & $HOME", "--attach", odd,
                                       "--attach", plain, "help@penmark.test"}));
    EXPECT_FALSE(QFile::exists(fake.folder() + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(mailtoOpened);
    // The log says that a draft was opened once xdg-email has ended well, never what it says.
    EXPECT_TRUE(logSaysInTime(log, "2 attachment(s)"));
    EXPECT_FALSE(log.contains("line one"));
    EXPECT_FALSE(log.contains("Report for"));
}

// xdg-utils' xdg-email on a desktop without a mail program starts, then ends with status 3.
TEST(MailDrafterTest, AnXdgEmailThatEndsInFailureIsToldLaterAndNeverLoggedAsADraft) {
    ensureTestApplication();
    FakeProgram fake(QStringLiteral("xdg-email"), 3);
    LogCapture log;
    int failures = 0;
    MailDrafter drafter(QStringLiteral("xdg-email"), [](const QUrl&) { return true; });
    EXPECT_EQ(drafter.compose(draftWithBody(QStringLiteral("body")), [&failures] { ++failures; }),
              MailDrafter::Outcome::mailProgram);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(logSaysInTime(log, "opened no e-mail draft"));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(log.contains("Opened an e-mail draft"));
}

} // namespace
