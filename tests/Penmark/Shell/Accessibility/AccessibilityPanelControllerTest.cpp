#include "Penmark/Shell/Accessibility/ZQXAccessibilityPanelController.h"
#include "tests/Support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The keyboard helper's trust as the window sees it: not there, then connected.
class ChangingTrust final : public AccessibilityTrust {
public:
    bool isProcessTrusted(bool) override { return trusted; }
    QString untrustedReason() const override { return reason; }
    InputObservation addChangeObserver(ChangeHandler handler) override {
        handler_ = std::move(handler);
        return lifetime_.observe([this] { handler_ = {}; });
    }
    void change(bool nowTrusted, const QString& nowReason) {
        trusted = nowTrusted;
        reason = nowReason;
        if (handler_) {
            handler_();
        }
    }
    bool trusted = false;
    QString reason = QStringLiteral("The keyboard helper penmark-inputd is not running.");

private:
    ChangeHandler handler_;
    InputObservation::Lifetime lifetime_;
};

class AccessibilityPanelControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "ShellAccessibilityTest";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            new QApplication(argc, argv);
        }
    }
};

TEST_F(AccessibilityPanelControllerTest, ShowsTheReasonInFrontAndItsButtonClosesTheWindow) {
    int opened = 0;
    ZQXAccessibilityPanelController controller([&] {
        ++opened;
        return false;
    });
    controller.presentInFront("Display <b>:9</b> went away.");
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "AccessibilityInfoWindow");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(controller.imageView(), nullptr);
    EXPECT_FALSE(controller.imageView()->pixmap().isNull());
    auto* reason = window->findChild<QLabel*>("reason");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), "Display <b>:9</b> went away.");
    EXPECT_EQ(reason->textFormat(), Qt::PlainText);

    auto* button = window->findChild<QPushButton*>("openSystemPreferences");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(window->isVisible());

    // Shown again with the latest reason, in the same window.
    controller.presentInFront("No X display is set.");
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(reason->text(), "No X display is set.");
}

TEST_F(AccessibilityPanelControllerTest, WithoutASettingToOpenTheButtonOnlyCloses) {
    ZQXAccessibilityPanelController controller;
    controller.presentInFront("reason");
    auto* button = controller.window()->findChild<QPushButton*>("openSystemPreferences");
    EXPECT_EQ(button->text(), "OK");
    button->click();
    EXPECT_FALSE(controller.window()->isVisible());
}

TEST_F(AccessibilityPanelControllerTest, ClosingKeepsTheWindowWhichEndsWithItsController) {
    auto controller = std::make_unique<ZQXAccessibilityPanelController>();
    controller->presentInFront("reason");
    const QPointer<QWidget> window(controller->window());
    window->close();
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    controller->presentInFront("again");
    EXPECT_EQ(controller->window(), window.data());
    controller.reset();
    EXPECT_TRUE(window.isNull());
}

} // namespace

TEST_F(AccessibilityPanelControllerTest, WhileShownItFollowsTheTrustAndClosesOnceInputCanBeObserved) {
    auto trust = std::make_shared<ChangingTrust>();
    ZQXAccessibilityPanelController controller({}, trust);
    controller.presentInFront(trust->untrustedReason());
    QWidget* window = controller.window();
    auto* reason = window->findChild<QLabel*>("reason");
    ASSERT_NE(reason, nullptr);
    // A tiling compositor floats a window whose size is fixed.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    trust->change(false, QStringLiteral("The keyboard helper closed the connection."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(reason->text(), "The keyboard helper closed the connection.");
    trust->change(true, QString());
    EXPECT_FALSE(window->isVisible());

    // Hidden, it stays hidden whatever the trust does.
    trust->change(false, QStringLiteral("lost again"));
    EXPECT_FALSE(window->isVisible());
}
