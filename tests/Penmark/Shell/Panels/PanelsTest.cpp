#include "Penmark/Shell/Panels/PMKAccessibilityPrivilegesRequestViewController.h"
#include "Penmark/Shell/Panels/PMKAccessibilityWireframe.h"
#include "Penmark/Shell/Panels/PMKAccessibilityWireframePicker.h"
#include "Penmark/Shell/Panels/PMKPickActivePanel.h"
#include "Penmark/Shell/Panels/PMKWireframeDelegate.h"
#include "Penmark/Shell/StatusItem/StatusItem.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PanelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }
    StatusItem statusItem{std::make_unique<QSystemTrayIcon>(), QImage(16, 16, QImage::Format_ARGB32)};
};

class LabelWireframe : public PMKPanelWireframe {
public:
    void presentPanelForStatusItem(StatusItem& item) override {
        showContainingWindow(new QLabel(QStringLiteral("panel")), item);
    }
    void dismiss() override {
        removeView();
        notifyDelegateAboutDismissal();
    }
};

class PassingPicker : public PMKPanelPickHandler {
public:
    using PMKPanelPickHandler::PMKPanelPickHandler;
};

class TakingPicker : public PMKPanelPickHandler {
public:
    using PMKPanelPickHandler::PMKPanelPickHandler;
    std::shared_ptr<PMKPanelWireframe> handlePickWireframe() const override { return wireframe(); }
};

class Informant : public PMKProvidesAccessibilityPrivilegeInformation {
public:
    bool hasAccessibilityPrivileges() const override { return trusted; }
    bool trusted = false;
};

class CountingDelegate : public PMKWireframeDelegate {
public:
    void wireframeDidDismiss(PMKPanelWireframe&) override { ++dismissals; }
    int dismissals = 0;
};

TEST_F(PanelsTest, PickersAskInTheOrderTheyWerePushed) {
    PMKPickActivePanel head;
    EXPECT_EQ(head.activeWireframe(), nullptr);
    auto a = std::make_shared<LabelWireframe>();
    auto b = std::make_shared<LabelWireframe>();
    auto c = std::make_shared<LabelWireframe>();
    head.pushPanelPicker(std::make_unique<PassingPicker>(a));
    head.pushPanelPicker(std::make_unique<PassingPicker>(b));
    EXPECT_EQ(head.activeWireframe(), nullptr); // all pass
    head.pushPanelPicker(std::make_unique<TakingPicker>(c));
    EXPECT_EQ(head.firstResponder()->wireframe(), a);
    EXPECT_EQ(head.firstResponder()->nextResponder()->wireframe(), b);
    EXPECT_EQ(head.activeWireframe(), c);
}

TEST_F(PanelsTest, TheAccessibilityPanelIsPickedWhileTypingCannotBeObserved) {
    auto accessibility = std::make_shared<LabelWireframe>();
    auto digest = std::make_shared<LabelWireframe>();
    Informant informant;
    PMKPickActivePanel head;
    head.pushPanelPicker(std::make_unique<PMKAccessibilityWireframePicker>(accessibility, &informant));
    head.pushPanelPicker(std::make_unique<TakingPicker>(digest));
    EXPECT_EQ(head.activeWireframe(), accessibility);
    informant.trusted = true;
    EXPECT_EQ(head.activeWireframe(), digest);

    PMKAccessibilityWireframePicker withoutInformant(accessibility, nullptr);
    EXPECT_EQ(withoutInformant.handlePickWireframe(), accessibility);
}

TEST_F(PanelsTest, EveryShowingHasItsOwnPanelAndEscapeDismissesIt) {
    LabelWireframe wireframe;
    CountingDelegate delegate;
    wireframe.setDelegate(&delegate);
    wireframe.presentPanelForStatusItem(statusItem);
    ASSERT_TRUE(wireframe.isShowingPanel());
    PMKPanelController* first = wireframe.panel();
    QPointer<QWidget> firstWindow = first->window();
    ASSERT_TRUE(firstWindow->isVisible());
    // The popup stays on the screen.
    EXPECT_TRUE(firstWindow->screen()->availableGeometry().contains(firstWindow->geometry()));

    QTest::keyClick(firstWindow, Qt::Key_Escape);
    EXPECT_FALSE(wireframe.isShowingPanel());
    EXPECT_EQ(wireframe.panel(), nullptr);
    EXPECT_EQ(delegate.dismissals, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstWindow.isNull());

    wireframe.presentPanelForStatusItem(statusItem);
    EXPECT_TRUE(wireframe.isShowingPanel());
    wireframe.dismiss(); // as a second click on the status item does
    EXPECT_FALSE(wireframe.isShowingPanel());
    EXPECT_EQ(delegate.dismissals, 2);
}

// On X11 the news that another window took the focus can come after the click that opened the popup (a
// window of Penmark's closed a moment before): Qt then closes every popup. A popup just shown stays; later,
// the application's deactivation closes it as before.
TEST_F(PanelsTest, APopupJustShownOutlivesLateNewsOfADeactivationButNotALaterOne) {
    LabelWireframe wireframe;
    CountingDelegate delegate;
    wireframe.setDelegate(&delegate);
    wireframe.presentPanelForStatusItem(statusItem);
    QPointer<QWidget> window = wireframe.panel()->window();
    ASSERT_TRUE(window->isVisible());

    QEvent deactivation(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivation);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(wireframe.isShowingPanel());
    EXPECT_EQ(delegate.dismissals, 0);

    QTest::qWait(int(PMKPanelWindow::lateDeactivationMilliseconds) + 100);
    QCoreApplication::sendEvent(qApp, &deactivation);
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_FALSE(wireframe.isShowingPanel());
    EXPECT_EQ(delegate.dismissals, 1);

    // Escape closes a popup at once, however new.
    wireframe.presentPanelForStatusItem(statusItem);
    QTest::keyClick(wireframe.panel()->window(), Qt::Key_Escape);
    EXPECT_FALSE(wireframe.isShowingPanel());
    EXPECT_EQ(delegate.dismissals, 2);
}

TEST_F(PanelsTest, APanelHeldOpenComesBackAfterItsDialog) {
    LabelWireframe wireframe;
    wireframe.presentPanelForStatusItem(statusItem);
    auto* panel = wireframe.panel();
    {
        const PMKPanelWindow::Hold hold(panel->window());
        EXPECT_TRUE(panel->isHeld());
        panel->window()->hide(); // as when a dialog takes the pointer
        ASSERT_EQ(wireframe.panel(), panel);
    }
    EXPECT_FALSE(panel->isHeld());
    panel->makeKeyAndOrderFront();
    EXPECT_TRUE(panel->window()->isVisible());
    wireframe.dismiss();
}

TEST_F(PanelsTest, APanelClosedUnderItsDialogIsHiddenAndDeletedOnlyWhenTheDialogIsOver) {
    LabelWireframe wireframe;
    CountingDelegate delegate;
    wireframe.setDelegate(&delegate);
    wireframe.presentPanelForStatusItem(statusItem);
    QPointer<PMKPanelWindow> window = wireframe.panel()->window();
    {
        const PMKPanelWindow::Hold outer(window);
        {
            // A dialog of the dialog (the file dialog the chooser opens).
            const PMKPanelWindow::Hold inner(window);
            wireframe.dismiss(); // as the tray item's click, or the tray going away, does
            EXPECT_EQ(wireframe.panel(), nullptr);
            EXPECT_EQ(delegate.dismissals, 1);
            ASSERT_FALSE(window.isNull());
            EXPECT_FALSE(window->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(window.isNull());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window.isNull());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // A hold taken without a panel, or outliving its window, holds nothing.
    const PMKPanelWindow::Hold none(nullptr);
}

TEST_F(PanelsTest, TheAccessibilityPanelsButtonOpensTheDetailsAndClosesThePanel) {
    int opened = 0;
    PMKAccessibilityWireframe wireframe([&] { ++opened; });
    CountingDelegate delegate;
    wireframe.setDelegate(&delegate);
    wireframe.presentPanelForStatusItem(statusItem);
    auto* view = wireframe.panel()->window()->findChild<PMKAccessibilityPrivilegesRequestViewController*>();
    ASSERT_NE(view, nullptr);
    view->openSystemPreferencesButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(wireframe.isShowingPanel());
    EXPECT_EQ(delegate.dismissals, 1);
}

} // namespace
