#include "Penmark/Shell/Lifecycle/PMKQuitPolicy.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using QuitResponse = PMKQuitPolicy::QuitResponse;

class QuitPolicyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    void SetUp() override {
        policy = std::make_unique<PMKQuitPolicy>(
            [this] {
                ++questions;
                return answer;
            },
            [this] { ++terminations; });
    }

    std::unique_ptr<QWidget> window(const char* name) {
        auto widget = std::make_unique<QWidget>();
        widget->setObjectName(QString::fromLatin1(name));
        widget->resize(200, 100);
        return widget;
    }

    std::unique_ptr<PMKQuitPolicy> policy;
    QuitResponse answer = QuitResponse::cancel;
    int questions = 0;
    int terminations = 0;
};

TEST_F(QuitPolicyTest, WithOnlyThePopupOrTheTrayMenuOpenItQuitsAtOnce) {
    QWidget digest(nullptr, Qt::Popup);
    digest.show();
    QMenu menu;
    menu.addAction(QStringLiteral("Quit"));
    menu.show();

    policy->terminateFromMainMenu();

    EXPECT_EQ(questions, 0);
    EXPECT_EQ(terminations, 1);
}

TEST_F(QuitPolicyTest, AHiddenWindowDoesNotCount) {
    auto history = window("history");
    history->show();
    history->hide();

    policy->terminateFromMainMenu();

    EXPECT_EQ(questions, 0);
    EXPECT_EQ(terminations, 1);
}

TEST_F(QuitPolicyTest, TheAnswersOfTheQuestion) {
    auto statistics = window("statistics");
    auto preferences = window("preferences");
    statistics->show();
    preferences->show();
    // An XEmbed tray's icon is a frameless top-level that bypasses the window manager.
    QWidget trayIcon(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    trayIcon.resize(22, 22);
    trayIcon.show();

    answer = QuitResponse::cancel;
    policy->terminateFromMainMenu();
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(statistics->isVisible());

    answer = QuitResponse::closeAllWindows;
    policy->terminateFromMainMenu();
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(statistics->isVisible());
    EXPECT_FALSE(preferences->isVisible());
    EXPECT_TRUE(PMKQuitPolicy::visibleWindows().isEmpty());
    EXPECT_TRUE(trayIcon.isVisible()) << "the tray icon stays";

    statistics->show();
    answer = QuitResponse::quit;
    policy->terminateFromMainMenu();
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(terminations, 1);
}

TEST_F(QuitPolicyTest, ControlQInAnyWindowAsksTheQuestion) {
    auto statistics = window("statistics");
    auto* field = new QLineEdit(statistics.get());
    statistics->show();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("q"));
    QApplication::sendEvent(field, &press);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(terminations, 0);

    // Plain typing is left alone.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(field, &letter);
    EXPECT_EQ(questions, 1);
}

TEST_F(QuitPolicyTest, TheQuestionAnswersTheButtonPressed) {
    const std::pair<const char*, QuitResponse> cases[] = {{"quit", QuitResponse::quit},
                                                          {"closeAllWindows", QuitResponse::closeAllWindows},
                                                          {"cancel", QuitResponse::cancel}};
    for (const auto& [button, expected] : cases) {
        QTimer::singleShot(0, [name = QString::fromLatin1(button)] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->text(), "Really Quit Penmark?");
            EXPECT_EQ(alert->findChild<QPushButton*>("quit")->text(), "Quit && Stop Counting");
            alert->findChild<QPushButton*>(name)->click();
        });
        EXPECT_EQ(PMKQuitPolicy::confirmQuitWithAlert(), expected) << button;
    }
}

TEST_F(QuitPolicyTest, TheFirstWindowShownComesForward) {
    auto about = window("about");
    about->show();
    policy->updateWindows();
    EXPECT_EQ(PMKQuitPolicy::visibleWindows(), QList<QWidget*>{about.get()});
}

} // namespace
