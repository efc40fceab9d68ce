#pragma once

#include "Penmark/Engine/Recording/PMKKnowsDailyApplicationScores.h"
#include "Penmark/Shell/Panels/PMKPickActivePanel.h"
#include "Penmark/Shell/Panels/PMKWireframeDelegate.h"
#include "Penmark/Shell/StatusBar/PMKTrayAvailability.h"
#include "Penmark/Shell/StatusBar/StatusBarPresenter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Puts the status item into the tray and toggles the panel that the picker chain chooses anew on every
// click. Where the desktop has no tray (or it goes away), the window panel is shown as an ordinary
// window with a note that says so, until a tray comes and the item shows there. Lives as long as the
// program. Main thread only.
class PMKStatusBarWireframe final : public PMKWireframeDelegate {
public:
    using StatusItemMaker = std::function<std::unique_ptr<StatusItem>()>;
    // What the desktop is: the advice of the note is only given where it applies.
    enum class Desktop { gnome, other };
    // Why the window panel is shown: there was no tray at the start, or the tray went away.
    enum class NoTray { atStart, wentAway };

    struct Collaborators {
        std::shared_ptr<PMKKnowsDailyApplicationScores> applicationScoresSource;
        std::unique_ptr<PMKPickActivePanel> panelPicker;
        // Required; outlives the wireframe.
        MainMenu* mainMenu;
        StatusItemSettings statusItemSettings;
        std::shared_ptr<NotificationCenter> center;
        // A new tray icon with the image "Status" when not given.
        StatusItemMaker makeStatusItem;
        // Shown as an ordinary window while there is no tray; the picked panel when not given.
        std::shared_ptr<PMKPanelWireframe> windowPanel;
        // Whether a tray is there; when not given, a StatusNotifierWatcher on the session bus or an XEmbed
        // tray until the icon is made, then the kind of tray it was made for.
        PMKTrayAvailability::Probe isTrayAvailable;
        std::chrono::milliseconds trayPollInterval = PMKTrayAvailability::defaultPollInterval;
        // How often words typed fast update the item's total at most; none: at every word.
        std::chrono::milliseconds totalUpdateInterval{0};
        // The desktop the notes are written for; currentDesktop() when not given.
        std::optional<Desktop> desktop = std::nullopt;
    };

    explicit PMKStatusBarWireframe(Collaborators collaborators);
    ~PMKStatusBarWireframe() override;

    void presentStatusBarItem();
    std::unique_ptr<StatusItem> createStatusItem() const;
    // Toggles the picked panel; while a dialog of the open panel runs, brings the dialog forward instead.
    void togglePanel();
    // When a dialog of the open panel runs (the panel is held), brings it forward and answers true: the
    // panel then neither closes nor gives way to a menu.
    bool bringHeldPanelForward();
    void pickActivePanel();
    void toggleActiveWireframePanel();
    bool isActivePanelClosed() const;
    // Presents the active panel; one that comes by itself (no click asked for it) takes no keyboard.
    void presentActivePanel(bool byItself = false);
    void dismissActivePanel();
    void ensurePanelIsDismissed();
    void wireframeDidDismiss(PMKPanelWireframe& wireframe) override;
    void removeFromStatusBar();
    // Opens the panel when it is closed, or brings it to the front; without a tray, shows the window panel
    // or brings it to the front. One nobody clicked for (a second start) comes without the keyboard; one
    // asked for (the menu's digest item) comes as from a click on the item.
    void showPanel(bool byItself = true);
    bool hasTray() const { return trayAvailability_ && trayAvailability_->isAvailable(); }
    // Watches the tray from the item's presenting until its removal.
    PMKTrayAvailability* trayAvailability() const { return trayAvailability_.get(); }
    // The note above the window panel while there is no tray.
    static QString noTrayNote(NoTray why = NoTray::atStart, Desktop desktop = Desktop::other);
    // The warning above it while today's counts are not being saved.
    static QString savesFailingNote();
    // The desktop of this session, by XDG_CURRENT_DESKTOP.
    static Desktop currentDesktop();
    // Told by the presenter when saving starts failing or works again: the window shown without a tray
    // says so at once.
    void savesFailingChanged(bool failing);

    StatusBarPresenter& statusBarPresenter() const { return *statusBarPresenter_; }
    std::shared_ptr<PMKPanelWireframe> activeWireframe() const { return activeWireframe_.lock(); }
    PMKPickActivePanel& panelPicker() const { return *panelPicker_; }

    // True when a StatusNotifierItem host is there, which shows the context menu by itself.
    static bool hasStatusNotifierHost();

private:
    void trayAvailabilityChanged(bool available);
    bool isTrayThere() const;
    // Adds the item to the tray found; the first time, its icon is made for that kind of tray.
    void showItemInTray();
    // byItself: nobody clicked for it (a second start, no tray): it comes without the keyboard.
    void presentWindowPanel(bool byItself = true);
    std::shared_ptr<PMKPanelWireframe> windowPanel() const;
    QString windowNote() const;
    QString windowWarning() const;

    std::shared_ptr<PMKKnowsDailyApplicationScores> applicationScoresSource_;
    std::unique_ptr<PMKPickActivePanel> panelPicker_;
    std::shared_ptr<NotificationCenter> center_;
    StatusItemMaker makeStatusItem_;
    std::unique_ptr<StatusBarPresenter> statusBarPresenter_;
    std::weak_ptr<PMKPanelWireframe> activeWireframe_;
    std::shared_ptr<PMKPanelWireframe> windowPanel_;
    PMKTrayAvailability::Probe isTrayAvailable_;
    std::chrono::milliseconds trayPollInterval_;
    std::chrono::milliseconds totalUpdateInterval_;
    // Made when the item is presented.
    std::unique_ptr<PMKTrayAvailability> trayAvailability_;
    bool savesFailing_ = false;
    Desktop desktop_;
    NoTray noTray_ = NoTray::atStart;
    // Whether the item was added to a tray, and whether that was a StatusNotifierItem host.
    bool shownInTray_ = false;
    bool overStatusNotifier_ = false;
};
