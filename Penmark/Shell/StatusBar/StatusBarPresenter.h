#pragma once

#include "Penmark/Shell/ContextMenu/MainMenu.h"
#include "Penmark/Shell/StatusBar/StatusBarTotalPresenter.h"
#include "Penmark/Shell/StatusBar/StatusItemSettings.h"
#include "Penmark/Shell/StatusItem/PMKHandlesStatusBarModuleEvents.h"
#include "Penmark/Shell/StatusItem/StatusItem.h"

#include <memory>

class PMKStatusBarWireframe;

// Routes the status item's clicks: a click toggles the picked panel, the alternative click closes it and
// opens the context menu. Follows "Show Total in Status Menu", and the saves of the record files: the
// item's tooltip says while they fail. Main thread only.
class StatusBarPresenter final : public PMKHandlesStatusBarModuleEvents {
public:
    // The wireframe owns the presenter; the menu outlives it. The centre is only observed.
    StatusBarPresenter(PMKStatusBarWireframe& wireframe, MainMenu& mainMenu,
                       StatusItemSettings statusItemSettings, NotificationCenter& center);
    ~StatusBarPresenter() override;

    void statusBarItemClicked() override;
    void statusBarItemClickedAlternatively() override;
    void menuDidClose();
    void removeStatusItem();
    void activateIcon();
    void deactivateIcon();
    void displayInitialState();

    void setStatusItem(std::unique_ptr<StatusItem> statusItem);
    void setTotalPresenter(std::unique_ptr<StatusBarTotalPresenter> totalPresenter);
    StatusItem* statusItem() const { return statusItem_.get(); }
    StatusBarTotalPresenter* totalPresenter() const { return totalPresenter_.get(); }
    MainMenu& mainMenu() const { return mainMenu_; }

private:
    void showTotalInStatusMenuChanged();
    void savesFailingChanged(bool failing);

    PMKStatusBarWireframe& wireframe_;
    MainMenu& mainMenu_;
    StatusItemSettings statusItemSettings_;
    // The total presenter refers to the item: it goes first.
    std::unique_ptr<StatusItem> statusItem_;
    std::unique_ptr<StatusBarTotalPresenter> totalPresenter_;
    NotificationToken showTotalObserver_;
    NotificationToken saveFailureObserver_;
    NotificationToken saveObserver_;
    bool savesFailing_ = false;
};
