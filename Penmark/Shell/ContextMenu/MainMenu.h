#pragma once

#include "Penmark/Shell/ContextMenu/PMKRoutesModules.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class StatusItem;

// The status item's context menu "ContextMenu": today's digest first (the only way to it on a tray that
// shows nothing but the menu), the program's windows through the router, About,
// sending the log files, and Quit, which ends the program at once (the normal shutdown still saves).
// Items whose window or action the program does not have yet are shown disabled. Owned by the tray,
// which makes it before the status item's presenter and the digest that use it. Main thread only.
class MainMenu {
    Q_DECLARE_TR_FUNCTIONS(MainMenu)

public:
    // The actions that belong to the program rather than to a window module; an empty one leaves its
    // item disabled, except quit, which defaults to leaving the event loop.
    struct AppActions {
        std::function<void()> showAboutWindow;
        std::function<void()> sendLogFiles;
        std::function<void()> terminate;
    };

    // Without a router the window items are disabled. The router (made at start-up) outlives the menu.
    MainMenu(PMKRoutesModules* router, AppActions appActions);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    PMKRoutesModules* router() const { return router_; }
    void setRouter(PMKRoutesModules* router);
    QMenu* menu() const { return menu_.get(); }
    // What the digest's item opens; the item is disabled without it.
    void setShowDigest(std::function<void()> showDigest);
    // Called whenever the menu closes.
    void setMenuDidClose(std::function<void()> menuDidClose);

    void popUp(StatusItem& statusItem);

    void digestMenuItemSelected();
    void aboutMenuItemSelected();
    void preferencesMenuItemSelected();
    void fileMonitoringMenuItemSelected();
    void historyMenuItemSelected();
    void statisticsMenuItemSelected();
    void sendLogFilesMenuItemSelected();
    void quitMenuItemSelected();

private:
    QAction* addItem(const QString& title, const char* objectName, void (MainMenu::*action)());
    void updateItems();

    PMKRoutesModules* router_;
    AppActions appActions_;
    std::unique_ptr<QMenu> menu_;
    std::function<void()> menuDidClose_;
    std::function<void()> showDigest_;
    QAction* digest_ = nullptr;
    QAction* history_ = nullptr;
    QAction* statistics_ = nullptr;
    QAction* fileMonitoring_ = nullptr;
    QAction* preferences_ = nullptr;
    QAction* about_ = nullptr;
    QAction* sendLogFiles_ = nullptr;
};
