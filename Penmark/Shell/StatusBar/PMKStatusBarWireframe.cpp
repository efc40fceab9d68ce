#include "Penmark/Shell/StatusBar/PMKStatusBarWireframe.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace {

MainMenu& requiredMenu(MainMenu* menu) {
    if (menu == nullptr) {
        programStop(QStringLiteral("The status item needs its context menu"));
    }
    return *menu;
}

} // namespace

PMKStatusBarWireframe::PMKStatusBarWireframe(Collaborators collaborators)
    : applicationScoresSource_(std::move(collaborators.applicationScoresSource)),
      panelPicker_(std::move(collaborators.panelPicker)), center_(collaborators.center),
      makeStatusItem_(std::move(collaborators.makeStatusItem)),
      statusBarPresenter_(std::make_unique<StatusBarPresenter>(*this, requiredMenu(collaborators.mainMenu),
                                                               std::move(collaborators.statusItemSettings),
                                                               *center_)) {
    collaborators.mainMenu->setMenuDidClose([this] { statusBarPresenter_->menuDidClose(); });
}

PMKStatusBarWireframe::~PMKStatusBarWireframe() {
    statusBarPresenter_->mainMenu().setMenuDidClose({});
    if (auto active = activeWireframe_.lock()) {
        active->setDelegate(nullptr);
    }
}

bool PMKStatusBarWireframe::hasStatusNotifierHost() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
}

std::unique_ptr<StatusItem> PMKStatusBarWireframe::createStatusItem() const {
    return makeStatusItem_ ? makeStatusItem_()
                           : StatusItem::statusItemWithImage(PMKStatusIconRenderer::statusImage());
}

void PMKStatusBarWireframe::presentStatusBarItem() {
    auto item = createStatusItem();
    item->setEventHandler(statusBarPresenter_.get());
    if (hasStatusNotifierHost()) {
        item->setHostMenu(statusBarPresenter_->mainMenu().menu());
    }
    StatusItem& itemRef = *item;
    statusBarPresenter_->setStatusItem(std::move(item));
    statusBarPresenter_->setTotalPresenter(
        std::make_unique<StatusBarTotalPresenter>(itemRef, applicationScoresSource_, *center_));
    statusBarPresenter_->displayInitialState();
}

void PMKStatusBarWireframe::togglePanel() {
    pickActivePanel();
    toggleActiveWireframePanel();
}

void PMKStatusBarWireframe::pickActivePanel() {
    activeWireframe_ = panelPicker_ ? panelPicker_->activeWireframe() : nullptr;
}

void PMKStatusBarWireframe::toggleActiveWireframePanel() {
    if (isActivePanelClosed()) {
        presentActivePanel();
    } else {
        dismissActivePanel();
    }
}

bool PMKStatusBarWireframe::isActivePanelClosed() const {
    const auto active = activeWireframe_.lock();
    return !active || !active->isShowingPanel();
}

void PMKStatusBarWireframe::presentActivePanel() {
    const auto active = activeWireframe_.lock();
    StatusItem* item = statusBarPresenter_->statusItem();
    if (!active || item == nullptr) {
        return;
    }
    active->setDelegate(this);
    statusBarPresenter_->activateIcon();
    active->presentPanelForStatusItem(*item);
}

void PMKStatusBarWireframe::dismissActivePanel() {
    if (const auto active = activeWireframe_.lock()) {
        active->dismiss();
    }
}

void PMKStatusBarWireframe::ensurePanelIsDismissed() {
    if (!isActivePanelClosed()) {
        dismissActivePanel();
    }
}

void PMKStatusBarWireframe::wireframeDidDismiss(PMKPanelWireframe& wireframe) {
    statusBarPresenter_->deactivateIcon();
    wireframe.setDelegate(nullptr);
}

void PMKStatusBarWireframe::removeFromStatusBar() {
    statusBarPresenter_->removeStatusItem();
}
