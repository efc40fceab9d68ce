#include "ErrorReporter/ErrorAlert.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace ErrorReporter;

class RecordingEmailer : public ReportEmailer {
public:
    bool report(const QString& text, const std::optional<QString>&) override {
        calls << "text:" + text;
        return mailProgram;
    }
    bool report(const ReportedError& error, const std::optional<QString>& header) override {
        calls << "error:" + error.debugDescription + "|" + header.value_or("-");
        return mailProgram;
    }
    bool report(const ReportedError& error, const std::optional<QString>& info,
                const std::optional<QString>& header) override {
        calls << "report:" + error.description + "|" + info.value_or("-") + "|" + header.value_or("-");
        return mailProgram;
    }
    QStringList calls;
    // Whether a draft opens, as with a mail program on the desktop.
    bool mailProgram = true;
};

class ErrorAlertTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureTestApplication(); }

    // Presses the named button of the alert once it runs.
    static void pressOnceShown(const QString& buttonName) {
        QTimer::singleShot(0, [buttonName] {
            QWidget* alert = QApplication::activeModalWidget();
            ASSERT_NE(alert, nullptr);
            auto* button = alert->findChild<QPushButton*>(buttonName);
            ASSERT_NE(button, nullptr);
            button->click();
        });
    }

    ReportByHand byHand() {
        return ReportByHand(QStringLiteral("help@penmark.test"),
                            QStringLiteral("/home/u/.local/state/Penmark/logs"),
                            [this](const QUrl& url, const ReportByHand::NotShown&) {
                                openedFolders.push_back(url);
                                return folderOpens;
                            });
    }

    std::shared_ptr<RecordingEmailer> emailer = std::make_shared<RecordingEmailer>();
    std::vector<QUrl> openedFolders;
    bool folderOpens = true;
    const ReportedError error{QStringLiteral("Cannot read /docs/a&b.txt"),
                              QStringLiteral("Domain: org.penmark.Ledgerline.exception, code: 0")};
};

TEST_F(ErrorAlertTest, ShowsTheTextsAndTheErrorInAnEditableView) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    const ErrorAlert alert(Reportable(error), *emailer, byHand());
    const auto dialog = alert.makeAlert();
    auto* view = dialog->findChild<QPlainTextEdit*>(QStringLiteral("errorTextView"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isReadOnly());
    EXPECT_GE(view->minimumWidth(), 400);
    EXPECT_GE(view->minimumHeight(), 150);
    EXPECT_EQ(view->toPlainText(), "Reported error: " + error.description + "\n\n" + error.debugDescription);
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains("An unexpected error occurred and the operation couldn't be completed."));
    auto* report = dialog->findChild<QPushButton*>(QStringLiteral("reportProblemButton"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isDefault());
    EXPECT_EQ(report->text(), "Report Problem");
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("ignoreButton"))->text(), "Ignore and Continue");
    // The user reads what went wrong in a sentence; the report stays behind "Details".
    EXPECT_TRUE(labels.contains(error.description));
    dialog->show();
    EXPECT_FALSE(view->isVisible());
    auto* details = dialog->findChild<QPushButton*>(QStringLiteral("detailsButton"));
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->isDefault());
    details->click();
    EXPECT_TRUE(view->isVisible());

    // Kept beside the test program for a look at the alert, light and dark.
    dialog->show();
    EXPECT_TRUE(dialog->grab().save("error-alert-light.png"));
    QPalette dark = dialog->palette();
    for (auto [role, color] : {std::pair{QPalette::Window, QColor(0x2b, 0x2b, 0x2b)},
                               {QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
                               {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},
                               {QPalette::Text, QColor(0xee, 0xee, 0xee)},
                               {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                               {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)}}) {
        dark.setColor(role, color);
    }
    dialog->setPalette(dark);
    EXPECT_TRUE(dialog->grab().save("error-alert-dark.png"));
    dialog->close();

    const ErrorAlert reportAlert(Reportable(Report{error, QStringLiteral("while adding")}), *emailer,
                                 byHand());
    EXPECT_EQ(reportAlert.makeTextView(QSize(400, 150))->toPlainText(),
              "Reported error: " + error.description + "\nwhile adding\n\n()");
}

TEST_F(ErrorAlertTest, ReportProblemDraftsTheReportAndIgnoreDraftsNothing) {
    ErrorAlert alert(Reportable(error), *emailer, byHand());
    pressOnceShown(QStringLiteral("ignoreButton"));
    EXPECT_FALSE(alert.present());
    EXPECT_TRUE(emailer->calls.isEmpty());

    pressOnceShown(QStringLiteral("reportProblemButton"));
    EXPECT_TRUE(alert.present(QStringLiteral("Header")));
    ErrorAlert reportAlert(Reportable(Report{error, QStringLiteral("while adding")}), *emailer, byHand());
    pressOnceShown(QStringLiteral("reportProblemButton"));
    EXPECT_TRUE(reportAlert.present());
    EXPECT_EQ(emailer->calls, (QStringList{"error:" + error.debugDescription + "|Header",
                                           "report:" + error.description + "|while adding|-"}));
}

} // namespace

namespace {

TEST_F(ErrorAlertTest, AnAlertThatCameByItselfTakesNoKeyboardAndNoTypedKeyAnswersIt) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    auto emailer = std::make_shared<RecordingEmailer>();
    const ErrorAlert alert(Reportable(ReportedError{QStringLiteral("Cannot read /docs/a.docx"), QString()}),
                           *emailer, byHand());
    int closings = 0;
    const std::unique_ptr<QDialog> dialog = alert.showWithoutTakingFocus([&] { ++closings; });
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    // Even once the user turns to it, a space or Return typed goes into the text, not to a button.
    dialog->activateWindow();
    QApplication::processEvents();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog.get(),
                                &press);
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(emailer->calls.isEmpty());

    dialog->findChild<QPushButton*>(QStringLiteral("reportProblemButton"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(emailer->calls.size(), 1);
}

} // namespace

namespace {

struct NoMailProgramCase {
    const char* name;
    bool folderOpens;
    const char* sentence;
};

class ErrorAlertWithoutMailProgramTest : public ErrorAlertTest,
                                         public testing::WithParamInterface<NoMailProgramCase> {};

TEST_P(ErrorAlertWithoutMailProgramTest, ReportProblemSaysSoAndShowsTheReportAndTheLogFolder) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    emailer->mailProgram = false;
    folderOpens = GetParam().folderOpens;
    const ErrorAlert alert(Reportable(error), *emailer, byHand());
    int closings = 0;
    const std::unique_ptr<QDialog> dialog = alert.showWithoutTakingFocus([&] { ++closings; });
    auto* notice = dialog->findChild<QLabel*>(QStringLiteral("reportByHandNotice"));
    auto* view = dialog->findChild<QPlainTextEdit*>(QStringLiteral("errorTextView"));
    auto* report = dialog->findChild<QPushButton*>(QStringLiteral("reportProblemButton"));
    ASSERT_TRUE(notice != nullptr && view != nullptr && report != nullptr);
    EXPECT_FALSE(notice->isVisible());

    report->click();
    // The alert stays up and says why nothing opened, where the log files are and where to send them.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(emailer->calls.size(), 1);
    ASSERT_TRUE(notice->isVisible());
    const QString text = notice->text();
    EXPECT_TRUE(text.startsWith("No e-mail program could be opened on this desktop")) << text.toStdString();
    EXPECT_TRUE(text.contains(GetParam().sentence)) << text.toStdString();
    EXPECT_TRUE(text.contains("help@penmark.test"));
    EXPECT_TRUE(text.contains("/home/u/.local/state/Penmark/logs"));
    EXPECT_TRUE(text.endsWith("The report to send is under Details."));
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(report->isEnabled());
    EXPECT_EQ(openedFolders, std::vector{QUrl::fromLocalFile("/home/u/.local/state/Penmark/logs")});
    if (GetParam().folderOpens) {
        EXPECT_TRUE(dialog->grab().save("error-alert-without-mail-program.png"));
    }

    dialog->findChild<QPushButton*>(QStringLiteral("ignoreButton"))->click();
    EXPECT_EQ(closings, 1);
}

INSTANTIATE_TEST_SUITE_P(
    FolderShownOrNot, ErrorAlertWithoutMailProgramTest,
    testing::Values(NoMailProgramCase{"folderShown", true,
                                      "(/home/u/.local/state/Penmark/logs) is open in your "
                                      "file manager"},
                    NoMailProgramCase{"folderNotShown", false,
                                      "Please send the log files in "
                                      "/home/u/.local/state/Penmark/logs"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ErrorAlertTest, AModalAlertWithoutMailProgramDraftsNothingAndStaysUntilClosed) {
    emailer->mailProgram = false;
    ErrorAlert alert(Reportable(error), *emailer, byHand());
    QString notice;
    QTimer::singleShot(0, [&notice] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        shown->findChild<QPushButton*>(QStringLiteral("reportProblemButton"))->click();
        notice = shown->findChild<QLabel*>(QStringLiteral("reportByHandNotice"))->text();
        // Still open: the user reads the notice, then closes it.
        ASSERT_EQ(QApplication::activeModalWidget(), shown);
        shown->findChild<QPushButton*>(QStringLiteral("ignoreButton"))->click();
    });
    EXPECT_FALSE(alert.present());
    EXPECT_TRUE(notice.contains("help@penmark.test"));
    EXPECT_EQ(openedFolders.size(), 1u);
}

TEST_F(ErrorAlertTest, ReportByHandTellsTheUserInAMessage) {
    QString shownText;
    QTimer::singleShot(0, [&shownText] {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->objectName(), "reportByHandMessage");
        EXPECT_EQ(message->textFormat(), Qt::PlainText);
        shownText = message->text();
        message->accept();
    });
    byHand().tellUser();
    EXPECT_TRUE(shownText.contains("No e-mail program")) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("help@penmark.test"));
    EXPECT_EQ(openedFolders.size(), 1u);
}

} // namespace
