#include "Penmark/Shell/StatusBar/PMKStatusBarWireframe.h"

#include "Platform/Diagnostics/ProgramStop.h"
#include "Platform/X11/XembedTray.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <spdlog/spdlog.h>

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
                                                               *center_)),
      windowPanel_(std::move(collaborators.windowPanel)),
      isTrayAvailable_(std::move(collaborators.isTrayAvailable)),
      trayPollInterval_(collaborators.trayPollInterval),
      totalUpdateInterval_(collaborators.totalUpdateInterval),
      desktop_(collaborators.desktop.value_or(currentDesktop())) {
    collaborators.mainMenu->setMenuDidClose([this] { statusBarPresenter_->menuDidClose(); });
}

PMKStatusBarWireframe::~PMKStatusBarWireframe() {
    trayAvailability_.reset();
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
    const bool statusNotifierHost = hasStatusNotifierHost();
    if (item->trayIcon() != nullptr && statusNotifierHost) {
        // Made before a tray was looked for: it is in the tray it found at once.
        item->setHostMenu(statusBarPresenter_->mainMenu().menu());
    }
    StatusItem& itemRef = *item;
    statusBarPresenter_->setStatusItem(std::move(item));
    statusBarPresenter_->setTotalPresenter(std::make_unique<StatusBarTotalPresenter>(
        itemRef, applicationScoresSource_, *center_, totalUpdateInterval_));
    statusBarPresenter_->displayInitialState();

    if (!trayAvailability_) {
        PMKTrayAvailability::Probe probe = isTrayAvailable_;
        if (!probe) {
            probe = [this] {
                return isTrayThere();
            };
        }
        trayAvailability_ = std::make_unique<PMKTrayAvailability>(
            std::move(probe), [this](bool available) { trayAvailabilityChanged(available); },
            trayPollInterval_);
    }
    // The icon goes into an XEmbed tray unless a StatusNotifierItem host is there; such a tray (a
    // panel's, trayer) can go away without a word, and is watched for it.
    trayAvailability_->setWatchXEmbedTray(!statusNotifierHost);
    if (trayAvailability_->start()) {
        showItemInTray();
    } else {
        spdlog::warn("no system tray was found: today's digest is shown in a window instead");
        noTray_ = NoTray::atStart;
        presentWindowPanel();
    }
}

bool PMKStatusBarWireframe::isTrayThere() const {
    // Until the icon is made, either kind of tray will do; then only the kind the icon was made for.
    if (!shownInTray_) {
        return hasStatusNotifierHost() || XembedTray::isThere();
    }
    return overStatusNotifier_ ? hasStatusNotifierHost() : XembedTray::isThere();
}

void PMKStatusBarWireframe::showItemInTray() {
    StatusItem* item = statusBarPresenter_->statusItem();
    if (item == nullptr) {
        return;
    }
    if (!shownInTray_) {
        shownInTray_ = true;
        // Qt makes the icon a StatusNotifierItem when a StatusNotifierWatcher is on the bus now, else an
        // XEmbed icon, and keeps that choice for the process. A StatusNotifierItem registers again by
        // itself with every watcher that comes later (a panel that starts again).
        overStatusNotifier_ = hasStatusNotifierHost();
        if (overStatusNotifier_) {
            item->setHostMenu(statusBarPresenter_->mainMenu().menu());
        }
        trayAvailability_->setWatchXEmbedTray(!overStatusNotifier_);
    }
    item->addToStatusBar();
}

PMKStatusBarWireframe::Desktop PMKStatusBarWireframe::currentDesktop() {
    const QStringList desktops = QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(u':');
    return desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive) ? Desktop::gnome : Desktop::other;
}

QString PMKStatusBarWireframe::noTrayNote(NoTray why, Desktop desktop) {
    QString note =
        why == NoTray::wentAway
            ? QCoreApplication::translate("PMKStatusBarWireframe",
                                          "The system tray went away, and Penmark's icon with it. Penmark "
                                          "keeps counting, and its icon comes back when the tray does.")
            : QCoreApplication::translate("PMKStatusBarWireframe",
                                          "This desktop shows no system tray, so Penmark shows today's "
                                          "words in this window. Penmark keeps counting, and its icon "
                                          "appears once a tray is there.");
    if (desktop == Desktop::gnome) {
        note += u' ' + QCoreApplication::translate(
                           "PMKStatusBarWireframe",
                           "On GNOME, install the AppIndicator and KStatusNotifierItem Support extension "
                           "(gnome-shell-extension-appindicator) and log in again.");
    }
    return note + u' ' +
           QCoreApplication::translate("PMKStatusBarWireframe",
                                       "Closing this window keeps Penmark counting; start penmark again to "
                                       "open it.");
}

QString PMKStatusBarWireframe::savesFailingNote() {
    return QCoreApplication::translate(
        "PMKStatusBarWireframe", "Today's counts are not being saved: the record files cannot be written. "
                                 "Penmark keeps counting and tries again every minute.");
}

QString PMKStatusBarWireframe::windowNote() const {
    return noTrayNote(noTray_, desktop_);
}

QString PMKStatusBarWireframe::windowWarning() const {
    return savesFailing_ ? savesFailingNote() : QString();
}

std::shared_ptr<PMKPanelWireframe> PMKStatusBarWireframe::windowPanel() const {
    return windowPanel_ ? windowPanel_ : (panelPicker_ ? panelPicker_->activeWireframe() : nullptr);
}

void PMKStatusBarWireframe::savesFailingChanged(bool failing) {
    if (failing == savesFailing_) {
        return;
    }
    savesFailing_ = failing;
    if (hasTray()) {
        return;
    }
    // A window shown takes the new note at once; a window shown later has it from the start.
    if (const auto panel = windowPanel()) {
        panel->setPresentation(PMKPanelWindow::Kind::window, windowNote(), windowWarning());
    }
}

void PMKStatusBarWireframe::trayAvailabilityChanged(bool available) {
    if (available) {
        spdlog::info("a system tray was found: the status item is shown there");
        showItemInTray();
        // A window open now stays until it is closed, without the note; later showings are popups.
        if (windowPanel_) {
            windowPanel_->setPresentation(PMKPanelWindow::Kind::popup);
        }
        if (const auto active = activeWireframe_.lock()) {
            active->setPresentation(PMKPanelWindow::Kind::popup);
        }
        return;
    }
    spdlog::warn("the system tray went away: today's digest is shown in a window instead");
    noTray_ = NoTray::wentAway;
    // A popup has nothing to stay anchored to; a window open already stays.
    if (const auto active = activeWireframe_.lock();
        active && active->panel() != nullptr && active->panel()->window() != nullptr &&
        active->panel()->window()->kind() == PMKPanelWindow::Kind::popup) {
        ensurePanelIsDismissed();
    }
    presentWindowPanel();
}

void PMKStatusBarWireframe::presentWindowPanel(bool byItself) {
    auto panel = windowPanel();
    if (!panel) {
        return;
    }
    panel->setPresentation(PMKPanelWindow::Kind::window, windowNote(), windowWarning());
    if (panel->isShowingPanel()) {
        if (byItself) {
            panel->panel()->orderFrontQuietly();
        } else {
            panel->panel()->makeKeyAndOrderFront();
        }
        return;
    }
    activeWireframe_ = panel;
    presentActivePanel(byItself);
}

void PMKStatusBarWireframe::showPanel(bool byItself) {
    if (!hasTray()) {
        presentWindowPanel(byItself);
        return;
    }
    if (isActivePanelClosed()) {
        pickActivePanel();
        // A second start's comes by itself: the user may be typing elsewhere meanwhile (autostart, a
        // session restored).
        presentActivePanel(byItself);
    } else if (const auto active = activeWireframe_.lock(); active && active->panel() != nullptr) {
        if (byItself) {
            active->panel()->orderFrontQuietly();
        } else {
            active->panel()->makeKeyAndOrderFront();
        }
    }
}

void PMKStatusBarWireframe::togglePanel() {
    if (bringHeldPanelForward()) {
        return;
    }
    pickActivePanel();
    toggleActiveWireframePanel();
}

bool PMKStatusBarWireframe::bringHeldPanelForward() {
    const auto active = activeWireframe_.lock();
    if (!active || active->panel() == nullptr || !active->panel()->isHeld()) {
        return false;
    }
    spdlog::debug(
        "The status item was clicked while a dialog of its panel is open: the dialog comes forward");
    active->panel()->makeKeyAndOrderFront();
    return true;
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

void PMKStatusBarWireframe::presentActivePanel(bool byItself) {
    const auto active = activeWireframe_.lock();
    StatusItem* item = statusBarPresenter_->statusItem();
    if (!active || item == nullptr) {
        return;
    }
    active->setDelegate(this);
    statusBarPresenter_->activateIcon();
    active->setShowsByItself(byItself);
    active->presentPanelForStatusItem(*item);
    active->setShowsByItself(false);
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
    trayAvailability_.reset();
    statusBarPresenter_->removeStatusItem();
}
