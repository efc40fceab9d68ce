#pragma once

#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Shell/ContextMenu/MainMenu.h"
#include "Penmark/Shell/Digest/DigestPresenter.h"
#include "Penmark/Shell/DigestViews/PMKAvailableAppsMenu.h"
#include "Penmark/Shell/Panels/PMKPanelWireframe.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QPointer>
#include <memory>

class DigestViewController;

// Shows the digest in the status item's panel; every opening has all counts saved at once ("Manual Save
// triggered by user"). While it is shown, words typed elsewhere show in it as they are counted: without
// a tray it is a window that stays open for hours. Main thread only.
class DigestWireframe final : public PMKPanelWireframe {
public:
    struct Collaborators {
        std::unique_ptr<DigestPresenter> digestPresenter;
        // Required; outlives the wireframe.
        MainMenu* mainMenu;
        std::shared_ptr<NotificationCenter> center;
        // The dialog on desktop files when not given.
        PMKAvailableAppsMenu::DesktopFileChooser chooseDesktopFiles;
    };

    explicit DigestWireframe(Collaborators collaborators);
    ~DigestWireframe() override;

    void presentPanelForStatusItem(StatusItem& statusItem) override;
    void dismiss() override;

    DigestPresenter& digestPresenter() const { return *digestPresenter_; }
    DigestViewController* view() const;

private:
    std::unique_ptr<DigestPresenter> digestPresenter_;
    MainMenu* mainMenu_;
    std::shared_ptr<NotificationCenter> center_;
    PMKAvailableAppsMenu::DesktopFileChooser chooseDesktopFiles_;
    // Owned by the panel's popup.
    QPointer<DigestViewController> view_;
    // While the digest is shown.
    NotificationToken wordsCounted_;
    NotificationToken noticeChanged_;
};
