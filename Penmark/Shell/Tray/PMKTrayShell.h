#pragma once

#include "Penmark/Engine/InputDaemon/PMKProvidesAccessibilityPrivilegeInformation.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Shell/ContextMenu/MainMenu.h"
#include "Penmark/Shell/Digest/DigestWireframe.h"
#include "Penmark/Shell/Lifecycle/PMKInstallsStatusItem.h"
#include "Penmark/Shell/StatusBar/PMKStatusBarWireframe.h"
#include "Platform/Defaults/PenmarkSettings.h"

#include <functional>
#include <memory>

// The status item with its context menu, its panels and the digest, wired as the start-up installs
// them: the accessibility panel is picked while typing cannot be observed, the digest otherwise; the
// digest is the window shown while the desktop has no tray.
// Lives as long as the program. Main thread only.
class PMKTrayShell : public PMKInstallsStatusItem {
public:
    struct Collaborators {
        // Today's recording; required, must be recording already and outlive the shell.
        PMKStartDailyRecording* dailyRecording = nullptr;
        // Must outlive the shell.
        const PMKProvidesAccessibilityPrivilegeInformation* accessibilityInformant = nullptr;
        std::function<void()> showAccessibilityDetails;
        std::shared_ptr<PMKApplicationFactory> applicationFactory;
        std::shared_ptr<NotificationCenter> center;
        PenmarkSettings settings;
        // No router yet: the windows' items and buttons are disabled. Must outlive the shell.
        PMKRoutesModules* router = nullptr;
        MainMenu::AppActions appActions;
        PMKStatusBarWireframe::StatusItemMaker makeStatusItem;
        // Why words can't be counted per application now; none or empty when they can.
        DigestInteractor::PerApplicationNotice perApplicationNotice;
    };

    explicit PMKTrayShell(Collaborators collaborators);

    // Puts the item into the tray.
    void presentStatusBarItem() override { statusBarWireframe_->presentStatusBarItem(); }
    // Takes the item out of the tray (at shutdown, before the recording stops).
    void removeFromStatusBar() override { statusBarWireframe_->removeFromStatusBar(); }
    // Brings the program's open windows forward and opens the panel a click on the item opens (today's
    // digest while typing is observed), or brings it forward when it is open: never closes it. Without a
    // tray, shows the digest's window.
    void showDigest() override;

    PMKStatusBarWireframe& statusBarWireframe() const { return *statusBarWireframe_; }
    MainMenu& mainMenu() { return mainMenu_; }

private:
    // Before the wireframes that use it, so that it goes after them.
    MainMenu mainMenu_;
    std::shared_ptr<DigestWireframe> digestWireframe_;
    std::unique_ptr<PMKStatusBarWireframe> statusBarWireframe_;
};
