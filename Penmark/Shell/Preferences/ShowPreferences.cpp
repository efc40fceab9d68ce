#include "Penmark/Shell/Preferences/ShowPreferences.h"

#include "Penmark/Shell/Preferences/GeneralPreferencesViewController.h"
#include "Penmark/Shell/Update/UpdatePreferencesViewController.h"
#include "Platform/Diagnostics/ProgramStop.h"

ShowPreferences::ShowPreferences(PlainTextExtensionsModule& extensionsModule, PenmarkSettings settings,
                                 std::shared_ptr<NotificationCenter> notificationCenter, LoginItem loginItem,
                                 std::unique_ptr<UpdateFeedSettings> updateFeedSettings,
                                 RequiredExtensionsAlert alert)
    : extensionsModule_(extensionsModule), settings_(std::move(settings)),
      notificationCenter_(std::move(notificationCenter)), loginItem_(std::move(loginItem)),
      updateFeedSettings_(std::move(updateFeedSettings)), alert_(std::move(alert)) {}

ShowPreferences::~ShowPreferences() = default;

PreferencesController& ShowPreferences::preferencesController() {
    if (preferencesController_) {
        return *preferencesController_;
    }
    preferencesController_ = std::make_unique<PreferencesController>(
        [this]() -> QWidget* {
            return new GeneralPreferencesViewController(loginItem_,
                                                        StatusItemSettings(settings_, notificationCenter_),
                                                        AppDataRemovalPermission(settings_));
        },
        [this]() -> QWidget* { return new UpdatePreferencesViewController(std::move(updateFeedSettings_)); });
    presenter_ = std::make_unique<PreferencesPresenter>();
    plainTextFileExtensionSettings_ = std::make_shared<PlainTextFileExtensionSettings>();
    plainTextFileExtensionSettings_->requiredExtensionsHandler = [this](const QStringList& kept) {
        if (!kept.isEmpty()) {
            QWidget* window = preferencesController_->hasWindow()
                                  ? &preferencesController_->preferencesWindowController()
                                  : nullptr;
            alert_(kept, window);
        }
        presenter_->display();
    };
    interactor_ = std::make_unique<PreferencesInteractor>(extensionsModule_, plainTextFileExtensionSettings_);
    presenter_->dataSource = interactor_.get();
    preferencesController_->presenter = presenter_.get();
    presenter_->view = preferencesController_.get();
    auto& pane = preferencesController_->monitoringPreferencesViewController();
    pane.filterExtensionsHandler = [this](const QStringList& candidates) {
        return presenter_->filterNewExtensions(candidates);
    };
    pane.updateExtensionsHandler = [this](const QStringList& extensions) {
        presenter_->updateExtensions(extensions);
    };
    return *preferencesController_;
}

void ShowPreferences::showPreferences() {
    auto& controller = preferencesController();
    controller.preferencesWindowController().showWindow();
    if (controller.presenter == nullptr) {
        programStop(QStringLiteral("The preferences have no presenter."));
    }
    controller.presenter->display();
}
