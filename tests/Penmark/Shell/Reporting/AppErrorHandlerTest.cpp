#include "Penmark/Shell/Reporting/AppErrorHandler.h"

#include "Ledgerline/Util/ApplicationError.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

using ErrorReporter::ReportedError;

class NoEmailer : public ErrorReporter::ReportEmailer {
public:
    bool report(const QString&, const std::optional<QString>&) override { return ++drafts > 0; }
    bool report(const ReportedError&, const std::optional<QString>&) override { return ++drafts > 0; }
    bool report(const ReportedError&, const std::optional<QString>&, const std::optional<QString>&) override {
        return ++drafts > 0;
    }
    int drafts = 0;
};

class AppErrorHandlerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureTestApplication(); }
};

TEST_F(AppErrorHandlerTest, TheSameReportTwiceShowsOneAlert) {
    auto emailer = std::make_shared<NoEmailer>();
    AppErrorHandler handler(emailer, ErrorReporter::ReportByHand(QStringLiteral("help@penmark.test"),
                                                                 QStringLiteral("/tmp/logs"), {}));
    int alertsSeen = 0;
    // Every alert that opens is counted and dismissed with "Ignore and Continue".
    const auto dismissOpenAlerts = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "errorAlert" && widget->isVisible()) {
                ++alertsSeen;
                widget->findChild<QPushButton*>(QStringLiteral("ignoreButton"))->click();
            }
        }
    };

    handler.handle(QStringLiteral("Could not read /docs/draft.rtf"), "refresh", "Refresh.cpp", 12);
    dismissOpenAlerts();
    handler.handle(QStringLiteral("Could not read /docs/draft.rtf"), "refresh", "Refresh.cpp", 12);
    dismissOpenAlerts();
    EXPECT_EQ(alertsSeen, 1);
    EXPECT_EQ(emailer->drafts, 0);

    handler.handle(QStringLiteral("Could not read /docs/other.rtf"), "refresh", "Refresh.cpp", 12);
    dismissOpenAlerts();
    EXPECT_EQ(alertsSeen, 2);
}

TEST_F(AppErrorHandlerTest, ReportsWhileAnAlertIsOpenAreOnlyLogged) {
    std::vector<QString> shown;
    std::shared_ptr<AppErrorHandler> handler;
    handler =
        std::make_shared<AppErrorHandler>([&](const ReportedError& error, std::function<void()> closed) {
            shown.push_back(error.description);
            // Another report arrives while this alert is up.
            const Ledgerline::ApplicationError second = Ledgerline::ApplicationError::generic("second");
            handler->handle(&second);
            closed();
        });
    const Ledgerline::ApplicationError first = Ledgerline::ApplicationError::generic("first");
    handler->handle(&first);
    handler->handle(nullptr);
    EXPECT_EQ(shown, (std::vector<QString>{"Generic error: first"}));

    const Ledgerline::ApplicationError third = Ledgerline::ApplicationError::generic("third");
    handler->handle(&third);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(AppErrorHandlerTest, AReportFromAnotherThreadIsShownOnTheMainThread) {
    QThread* alertThread = nullptr;
    AppErrorHandler handler([&](const ReportedError&, std::function<void()> closed) {
        alertThread = QThread::currentThread();
        closed();
    });
    std::thread reporter(
        [&] { handler.handle(QStringLiteral("Program fault: x"), "body", "UnitOfWork.cpp", 3); });
    reporter.join();
    EXPECT_EQ(alertThread, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(alertThread, QCoreApplication::instance()->thread());
}

TEST_F(AppErrorHandlerTest, LibraryReportsKeepTheirMessageAndDetails) {
    const auto error = Ledgerline::ErrorHandler::errorWithMessage(
        QStringLiteral("Could not store 100% of a&b"), "store", "Store.cpp", 7);
    const ReportedError reported = AppErrorHandler::reportedError(error);
    EXPECT_EQ(reported.description, "Could not store 100% of a&b");
    EXPECT_EQ(reported.debugDescription, error.description());
    EXPECT_TRUE(reported.debugDescription.contains("Store.cpp"));

    const std::runtime_error plain("plain failure");
    EXPECT_EQ(AppErrorHandler::reportedError(plain), (ReportedError{"plain failure", "plain failure"}));
}

} // namespace
