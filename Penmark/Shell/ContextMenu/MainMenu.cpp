#include "Penmark/Shell/ContextMenu/MainMenu.h"

#include "Penmark/Shell/StatusItem/StatusItem.h"

#include <QMenu>

MainMenu::MainMenu(PMKRoutesModules* router, AppActions appActions)
    : router_(router), appActions_(std::move(appActions)), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName(QStringLiteral("ContextMenu"));
    digest_ = addItem(tr("Today's Digest"), "digestMenuItem", &MainMenu::digestMenuItemSelected);
    menu_->addSeparator();
    history_ = addItem(tr("History"), "historyMenuItem", &MainMenu::historyMenuItemSelected);
    statistics_ = addItem(tr("Statistics"), "statisticsMenuItem", &MainMenu::statisticsMenuItemSelected);
    fileMonitoring_ =
        addItem(tr("Documents"), "fileMonitoringMenuItem", &MainMenu::fileMonitoringMenuItemSelected);
    menu_->addSeparator();
    preferences_ = addItem(tr("Preferences…"), "preferencesMenuItem", &MainMenu::preferencesMenuItemSelected);
    about_ = addItem(tr("About Penmark"), "aboutMenuItem", &MainMenu::aboutMenuItemSelected);
    sendLogFiles_ =
        addItem(tr("Send Log Files…"), "sendLogFilesMenuItem", &MainMenu::sendLogFilesMenuItemSelected);
    menu_->addSeparator();
    // No shortcut: no tray host lets a key reach its menus, and in a window Ctrl+Q asks first.
    addItem(tr("Quit Penmark"), "quitMenuItem", &MainMenu::quitMenuItemSelected);
    QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [this] {
        if (menuDidClose_) {
            menuDidClose_();
        }
    });
    updateItems();
}

MainMenu::~MainMenu() = default;

QAction* MainMenu::addItem(const QString& title, const char* objectName, void (MainMenu::*action)()) {
    QAction* item = menu_->addAction(title);
    item->setObjectName(QString::fromLatin1(objectName));
    QObject::connect(item, &QAction::triggered, menu_.get(), [this, action] { (this->*action)(); });
    return item;
}

void MainMenu::updateItems() {
    for (QAction* item : {history_, statistics_, fileMonitoring_, preferences_}) {
        item->setEnabled(router_ != nullptr);
    }
    digest_->setEnabled(static_cast<bool>(showDigest_));
    about_->setEnabled(static_cast<bool>(appActions_.showAboutWindow));
    sendLogFiles_->setEnabled(static_cast<bool>(appActions_.sendLogFiles));
}

void MainMenu::setRouter(PMKRoutesModules* router) {
    router_ = router;
    updateItems();
}

void MainMenu::setShowDigest(std::function<void()> showDigest) {
    showDigest_ = std::move(showDigest);
    updateItems();
}

void MainMenu::setMenuDidClose(std::function<void()> menuDidClose) {
    menuDidClose_ = std::move(menuDidClose);
}

void MainMenu::popUp(StatusItem& statusItem) {
    statusItem.popUpStatusItemMenu(*menu_);
}

void MainMenu::digestMenuItemSelected() {
    if (showDigest_) {
        showDigest_();
    }
}

void MainMenu::aboutMenuItemSelected() {
    if (appActions_.showAboutWindow) {
        appActions_.showAboutWindow();
    }
}

void MainMenu::preferencesMenuItemSelected() {
    if (router_) {
        router_->showPreferences();
    }
}

void MainMenu::fileMonitoringMenuItemSelected() {
    if (router_) {
        router_->showFileMonitoring();
    }
}

void MainMenu::historyMenuItemSelected() {
    if (router_) {
        router_->showHistory();
    }
}

void MainMenu::statisticsMenuItemSelected() {
    if (router_) {
        router_->showStatistics();
    }
}

void MainMenu::sendLogFilesMenuItemSelected() {
    if (appActions_.sendLogFiles) {
        appActions_.sendLogFiles();
    }
}

void MainMenu::quitMenuItemSelected() {
    if (appActions_.terminate) {
        appActions_.terminate();
    } else {
        // Not quit(): a window that refuses to close would cancel it.
        QCoreApplication::exit(0);
    }
}
