#include "ErrorReporter/TextEmailer.h"

#include "tests/Support/QtPrinters.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using ErrorReporter::MailDrafter;
using ErrorReporter::ReportedError;
using ErrorReporter::TextEmailer;

struct SubjectCase {
    const char* name;
    QVariantMap dictionary;
    const char* subject;
};

class ReportSubjectTest : public testing::TestWithParam<SubjectCase> {};

TEST_P(ReportSubjectTest, HoldsTheVersionItemsPresent) {
    EXPECT_EQ(TextEmailer::reportSubject(Infos{GetParam().dictionary}), GetParam().subject);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ReportSubjectTest,
    testing::Values(SubjectCase{"both",
                                {{"CFBundleName", "Penmark"},
                                 {"CFBundleShortVersionString", "1.4.0"},
                                 {"CFBundleVersion", "123"}},
                                "Report for Penmark  (v1.4.0 b123)"},
                    SubjectCase{"version only",
                                {{"CFBundleName", "Penmark"}, {"CFBundleShortVersionString", "1.4.0"}},
                                "Report for Penmark  (v1.4.0)"},
                    SubjectCase{"numeric build",
                                {{"CFBundleName", "Penmark"},
                                 {"CFBundleShortVersionString", "1.4.0"},
                                 {"CFBundleVersion", 123}},
                                "Report for Penmark  (v1.4.0)"},
                    SubjectCase{"build only",
                                {{"CFBundleName", "Penmark"}, {"CFBundleVersion", "123"}},
                                "Report for Penmark  (b123)"},
                    SubjectCase{"neither", {{"CFBundleName", "Penmark"}}, "Report for Penmark"}));

class TextEmailerTest : public testing::Test {
protected:
    TextEmailer emailer() {
        return TextEmailer(
            Infos{QVariantMap{{"CFBundleName", "Penmark"}, {"SupportEmail", "help@penmark.test"}}},
            MailDrafter(QStringLiteral("penmark-test-no-such-program"), [this](const QUrl& url) {
                opened.push_back(url);
                return mailHandler;
            }));
    }
    QString lastBody() const {
        return QUrlQuery(opened.back()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    }
    std::vector<QUrl> opened;
    bool mailHandler = true;
};

TEST_F(TextEmailerTest, DraftsGoToTheSupportAddressWithTheRightBody) {
    const ReportedError error{
        QStringLiteral("Could not store /home/a/b&c.txt"),
        QStringLiteral("Domain: x, code: 0, message: \"Could not store /home/a/b&c.txt\"")};
    TextEmailer reporter = emailer();

    EXPECT_TRUE(reporter.report(error, std::nullopt));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back().path(), "help@penmark.test");
    EXPECT_EQ(QUrlQuery(opened.back()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              "Report for Penmark");
    EXPECT_EQ(lastBody(), error.debugDescription);

    EXPECT_TRUE(reporter.report(error, QStringLiteral("while refreshing"), QStringLiteral("Header")));
    EXPECT_EQ(lastBody(), error.description + "\r\nwhile refreshing");

    EXPECT_TRUE(reporter.report(error, std::nullopt, std::nullopt));
    EXPECT_EQ(lastBody(), error.description);

    // Without xdg-email and without a program for mailto: addresses, the report says no draft was opened.
    mailHandler = false;
    EXPECT_FALSE(reporter.report(error, std::nullopt));
    EXPECT_FALSE(reporter.report(QStringLiteral("text"), std::nullopt));
}

using TextEmailerDeathTest = TextEmailerTest;

TEST_F(TextEmailerDeathTest, StopsWithoutNameOrSupportAddress) {
    const MailDrafter drafter(QStringLiteral("penmark-test-no-such-program"),
                              [](const QUrl&) { return true; });
    EXPECT_DEATH(TextEmailer(Infos{QVariantMap{{"CFBundleName", "Penmark"}}}, drafter), "SupportEmail");
    EXPECT_DEATH(TextEmailer(Infos{QVariantMap{{"SupportEmail", "help@penmark.test"}}}, drafter),
                 "CFBundleName");
    EXPECT_DEATH(TextEmailer(Infos{}, drafter), "SupportEmail");
}

} // namespace
