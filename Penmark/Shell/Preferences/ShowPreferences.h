#pragma once

#include "Penmark/Shell/Preferences/PlainTextExtensionsModule.h"
#include "Penmark/Shell/Preferences/PreferencesController.h"
#include "Penmark/Shell/Preferences/PreferencesInteractor.h"
#include "Penmark/Shell/Preferences/PreferencesPresenter.h"
#include "Penmark/Shell/Update/UpdateFeedSettings.h"
#include "Platform/Defaults/PenmarkSettings.h"
#include "Platform/LoginItem/LoginItem.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <functional>
#include <memory>

// Opens the preferences. Everything is made at the first use and kept for the life of the program; the
// extensions module outlives it. Shared (std::shared_ptr) by the router's opener, a copyable function;
// the settings and the notification centre are the program's, shared with the rest of it. Main
// thread only.
class ShowPreferences {
public:
    // Shows the extensions that came back because documents use them, over the window given.
    using RequiredExtensionsAlert = std::function<void(const QStringList&, QWidget*)>;

    ShowPreferences(PlainTextExtensionsModule& extensionsModule, PenmarkSettings settings,
                    std::shared_ptr<NotificationCenter> notificationCenter, LoginItem loginItem,
                    std::unique_ptr<UpdateFeedSettings> updateFeedSettings, RequiredExtensionsAlert alert);
    ~ShowPreferences();

    // Shows the window on the pane selected last and fills the extensions field afresh.
    void showPreferences();
    PreferencesController& preferencesController();

private:
    PlainTextExtensionsModule& extensionsModule_;
    PenmarkSettings settings_;
    std::shared_ptr<NotificationCenter> notificationCenter_;
    LoginItem loginItem_;
    std::unique_ptr<UpdateFeedSettings> updateFeedSettings_;
    RequiredExtensionsAlert alert_;

    std::shared_ptr<PlainTextFileExtensionSettings> plainTextFileExtensionSettings_;
    std::unique_ptr<PreferencesInteractor> interactor_;
    std::unique_ptr<PreferencesPresenter> presenter_;
    std::unique_ptr<PreferencesController> preferencesController_;
};
