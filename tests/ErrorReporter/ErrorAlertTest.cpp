#include "ErrorReporter/ErrorAlert.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace ErrorReporter;

class RecordingEmailer : public ReportEmailer {
public:
    void report(const QString& text, const std::optional<QString>&) override { calls << "text:" + text; }
    void report(const ReportedError& error, const std::optional<QString>& header) override {
        calls << "error:" + error.debugDescription + "|" + header.value_or("-");
    }
    void report(const ReportedError& error, const std::optional<QString>& info,
                const std::optional<QString>& header) override {
        calls << "report:" + error.description + "|" + info.value_or("-") + "|" + header.value_or("-");
    }
    QStringList calls;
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

    std::shared_ptr<RecordingEmailer> emailer = std::make_shared<RecordingEmailer>();
    const ReportedError error{QStringLiteral("Cannot read /docs/a&b.txt"),
                              QStringLiteral("Domain: org.penmark.Ledgerline.exception, code: 0")};
};

TEST_F(ErrorAlertTest, ShowsTheTextsAndTheErrorInAnEditableView) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    const ErrorAlert alert(Reportable(error), *emailer);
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

    const ErrorAlert reportAlert(Reportable(Report{error, QStringLiteral("while adding")}), *emailer);
    EXPECT_EQ(reportAlert.makeTextView(QSize(400, 150))->toPlainText(),
              "Reported error: " + error.description + "\nwhile adding\n\n()");
}

TEST_F(ErrorAlertTest, ReportProblemDraftsTheReportAndIgnoreDraftsNothing) {
    ErrorAlert alert(Reportable(error), *emailer);
    pressOnceShown(QStringLiteral("ignoreButton"));
    EXPECT_FALSE(alert.present());
    EXPECT_TRUE(emailer->calls.isEmpty());

    pressOnceShown(QStringLiteral("reportProblemButton"));
    EXPECT_TRUE(alert.present(QStringLiteral("Header")));
    ErrorAlert reportAlert(Reportable(Report{error, QStringLiteral("while adding")}), *emailer);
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
                           *emailer);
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
