#include "Penmark/Shell/ContextMenu/MainMenu.h"

#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"

#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class RecordingRouter : public PMKRoutesModules {
public:
    void showHistory() override { shown << "history"; }
    void showStatistics() override { shown << "statistics"; }
    void showFileMonitoring() override { shown << "file monitoring"; }
    void showPreferences() override { shown << "preferences"; }
    QStringList shown;
};

class MainMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }
    static QAction* item(const MainMenu& menu, const char* name) {
        auto* found = menu.menu()->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(MainMenuTest, WindowsTheProgramDoesNotHaveYetAreDisabled) {
    MainMenu menu(nullptr, {});
    for (const char* name :
         {"digestMenuItem", "historyMenuItem", "statisticsMenuItem", "fileMonitoringMenuItem",
          "preferencesMenuItem", "aboutMenuItem", "sendLogFilesMenuItem"}) {
        EXPECT_FALSE(item(menu, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(item(menu, "quitMenuItem")->isEnabled());
    // No item shows a key that no tray host lets through (the windows' Ctrl+Q asks first).
    for (const QAction* action : menu.menu()->actions()) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    }
}

TEST_F(MainMenuTest, ItemsGoThroughTheRouterAndTheProgramsActions) {
    RecordingRouter router;
    QStringList actions;
    MainMenu menu(nullptr, {[&] { actions << "about"; }, [&] { actions << "logs"; },
                            [&] {
                                actions << "quit";
                            }});
    menu.setRouter(&router);
    menu.setShowDigest([&] { actions << "digest"; });
    // Today's digest comes first: a tray that shows only the menu reaches it there.
    EXPECT_EQ(menu.menu()->actions().front(), item(menu, "digestMenuItem"));
    for (const char* name :
         {"digestMenuItem", "historyMenuItem", "statisticsMenuItem", "fileMonitoringMenuItem",
          "preferencesMenuItem", "aboutMenuItem", "sendLogFilesMenuItem", "quitMenuItem"}) {
        ASSERT_TRUE(item(menu, name)->isEnabled()) << name;
        item(menu, name)->trigger();
    }
    EXPECT_EQ(router.shown, QStringList({"history", "statistics", "file monitoring", "preferences"}));
    EXPECT_EQ(actions, QStringList({"digest", "about", "logs", "quit"}));
}

TEST_F(MainMenuTest, ClosingTheMenuIsReported) {
    MainMenu menu(nullptr, {});
    int closed = 0;
    menu.setMenuDidClose([&] { ++closed; });
    menu.menu()->popup(QPoint(10, 10));
    menu.menu()->hide();
    EXPECT_EQ(closed, 1);
}

} // namespace
