#include "Penmark/Shell/StatusBar/StatusBarPresenter.h"

#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Shell/StatusBar/PMKStatusBarWireframe.h"

StatusBarPresenter::StatusBarPresenter(PMKStatusBarWireframe& wireframe, MainMenu& mainMenu,
                                       StatusItemSettings statusItemSettings, NotificationCenter& center)
    : wireframe_(wireframe), mainMenu_(mainMenu), statusItemSettings_(std::move(statusItemSettings)) {
    showTotalObserver_ = center.addObserver(PMKShowTotalInStatusMenuChangedNotification, nullptr,
                                            [this](const Notification&) { showTotalInStatusMenuChanged(); });
    saveFailureObserver_ = center.addObserver(PMKRecordFilesDidFailToSaveNotification, nullptr,
                                              [this](const Notification&) { savesFailingChanged(true); });
    saveObserver_ = center.addObserver(PMKRecordFilesDidSaveNotification, nullptr,
                                       [this](const Notification&) { savesFailingChanged(false); });
}

StatusBarPresenter::~StatusBarPresenter() {
    totalPresenter_.reset();
    removeStatusItem();
}

void StatusBarPresenter::setStatusItem(std::unique_ptr<StatusItem> statusItem) {
    totalPresenter_.reset();
    statusItem_ = std::move(statusItem);
    if (statusItem_) {
        statusItem_->setSavesFailing(savesFailing_);
    }
}

void StatusBarPresenter::savesFailingChanged(bool failing) {
    savesFailing_ = failing;
    if (statusItem_) {
        statusItem_->setSavesFailing(failing);
    }
    wireframe_.savesFailingChanged(failing);
}

void StatusBarPresenter::setTotalPresenter(std::unique_ptr<StatusBarTotalPresenter> totalPresenter) {
    totalPresenter_ = std::move(totalPresenter);
}

void StatusBarPresenter::statusBarItemClicked() {
    wireframe_.togglePanel();
}

void StatusBarPresenter::statusBarItemClickedAlternatively() {
    if (!statusItem_ || wireframe_.bringHeldPanelForward()) {
        return;
    }
    wireframe_.ensurePanelIsDismissed();
    statusItem_->activate();
    mainMenu_.popUp(*statusItem_);
}

void StatusBarPresenter::menuDidClose() {
    deactivateIcon();
}

void StatusBarPresenter::removeStatusItem() {
    if (statusItem_) {
        statusItem_->removeFromStatusBar();
    }
}

void StatusBarPresenter::activateIcon() {
    if (statusItem_) {
        statusItem_->activate();
    }
}

void StatusBarPresenter::deactivateIcon() {
    if (statusItem_) {
        statusItem_->deactivate();
    }
}

void StatusBarPresenter::displayInitialState() {
    showTotalInStatusMenuChanged();
}

void StatusBarPresenter::showTotalInStatusMenuChanged() {
    if (totalPresenter_) {
        totalPresenter_->setShowDailyTotal(statusItemSettings_.showDailyTotal());
    }
}
