#include "Platform/QuietWindow/QuietWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class QuietWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (qApp == nullptr) {
            new QApplication(argc, argv);
        }
    }
};

// A window with a button that a typed space or Return would press.
struct WindowWithButton {
    WindowWithButton() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
    }
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Do It"));
    int pressed = 0;
};

TEST_F(QuietWindowTest, AWindowThatComesByItselfIsMappedAsUnaskedAndTypingInItDoesNothing) {
    // Made before and after its native window exists: Qt copies the hint only when it makes that window.
    for (const bool madeBefore : {false, true}) {
        SCOPED_TRACE(madeBefore ? "native window made before" : "no native window yet");
        WindowWithButton shown;
        if (madeBefore) {
            shown.window.winId();
            ASSERT_NE(shown.window.windowHandle(), nullptr);
        }
        QuietWindow::show(&shown.window);
        ASSERT_TRUE(shown.window.isVisible());
        EXPECT_TRUE(QuietWindow::isQuiet(&shown.window));
        EXPECT_TRUE(shown.window.windowHandle()->property("_q_showWithoutActivating").toBool());
        EXPECT_EQ(shown.window.focusWidget(), &shown.window);

        // Should a window manager activate it all the same, what the user types goes nowhere.
        shown.window.activateWindow();
        QTest::keyClicks(&shown.window, QStringLiteral("so "));
        QTest::keyClick(&shown.window, Qt::Key_Return);
        QTest::keyClick(&shown.window, Qt::Key_Space);
        EXPECT_EQ(shown.pressed, 0);

        // Asked for later, it is an ordinary window again.
        shown.window.hide();
        QuietWindow::showAsked(&shown.window);
        EXPECT_FALSE(QuietWindow::isQuiet(&shown.window));
        EXPECT_FALSE(shown.window.windowHandle()->property("_q_showWithoutActivating").toBool());
    }
}

} // namespace
