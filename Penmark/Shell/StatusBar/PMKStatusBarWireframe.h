#pragma once

#include "Penmark/Engine/Recording/PMKKnowsDailyApplicationScores.h"
#include "Penmark/Shell/Panels/PMKPickActivePanel.h"
#include "Penmark/Shell/Panels/PMKWireframeDelegate.h"
#include "Penmark/Shell/StatusBar/StatusBarPresenter.h"

#include <functional>
#include <memory>

// Puts the status item into the tray and toggles the panel that the picker chain chooses anew on every
// click. Lives as long as the program. Main thread only.
class PMKStatusBarWireframe final : public PMKWireframeDelegate {
public:
    using StatusItemMaker = std::function<std::unique_ptr<StatusItem>()>;

    struct Collaborators {
        std::shared_ptr<PMKKnowsDailyApplicationScores> applicationScoresSource;
        std::unique_ptr<PMKPickActivePanel> panelPicker;
        // Required; outlives the wireframe.
        MainMenu* mainMenu;
        StatusItemSettings statusItemSettings;
        std::shared_ptr<NotificationCenter> center;
        // A new tray icon with the image "Status" when not given.
        StatusItemMaker makeStatusItem;
    };

    explicit PMKStatusBarWireframe(Collaborators collaborators);
    ~PMKStatusBarWireframe() override;

    void presentStatusBarItem();
    std::unique_ptr<StatusItem> createStatusItem() const;
    void togglePanel();
    void pickActivePanel();
    void toggleActiveWireframePanel();
    bool isActivePanelClosed() const;
    void presentActivePanel();
    void dismissActivePanel();
    void ensurePanelIsDismissed();
    void wireframeDidDismiss(PMKPanelWireframe& wireframe) override;
    void removeFromStatusBar();

    StatusBarPresenter& statusBarPresenter() const { return *statusBarPresenter_; }
    std::shared_ptr<PMKPanelWireframe> activeWireframe() const { return activeWireframe_.lock(); }
    PMKPickActivePanel& panelPicker() const { return *panelPicker_; }

    // True when a StatusNotifierItem host is there, which shows the context menu by itself.
    static bool hasStatusNotifierHost();

private:
    std::shared_ptr<PMKKnowsDailyApplicationScores> applicationScoresSource_;
    std::unique_ptr<PMKPickActivePanel> panelPicker_;
    std::shared_ptr<NotificationCenter> center_;
    StatusItemMaker makeStatusItem_;
    std::unique_ptr<StatusBarPresenter> statusBarPresenter_;
    std::weak_ptr<PMKPanelWireframe> activeWireframe_;
};
