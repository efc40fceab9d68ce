#include "Penmark/Shell/Preferences/PreferencesController.h"

#include "Penmark/Shell/Preferences/GeneralPreferencesViewController.h"
#include "Penmark/Shell/Update/UpdatePreferencesViewController.h"

PreferencesController::PreferencesController(PaneFactory makeGeneralPane, PaneFactory makeUpdatePane)
    : makeGeneralPane_(std::move(makeGeneralPane)), makeUpdatePane_(std::move(makeUpdatePane)) {}

PreferencesController::~PreferencesController() {
    preferencesWindowController_.reset();
    // A pane that never went into a window has no parent to end it.
    if (monitoringPreferencesViewController_ && monitoringPreferencesViewController_->parent() == nullptr) {
        delete monitoringPreferencesViewController_;
    }
}

MonitoringPreferencesViewController& PreferencesController::monitoringPreferencesViewController() {
    if (!monitoringPreferencesViewController_) {
        monitoringPreferencesViewController_ = new MonitoringPreferencesViewController;
    }
    return *monitoringPreferencesViewController_;
}

SettingsWindowController& PreferencesController::preferencesWindowController() {
    if (!preferencesWindowController_) {
        QList<SettingsPane> panes{
            {GeneralPreferencesViewController::identifier,
             GeneralPreferencesViewController::title(),
             {},
             makeGeneralPane_()},
            {MonitoringPreferencesViewController::identifier,
             MonitoringPreferencesViewController::title(),
             {},
             &monitoringPreferencesViewController()},
            {UpdatePreferencesViewController::identifier,
             UpdatePreferencesViewController::title(),
             {},
             makeUpdatePane_()},
        };
        preferencesWindowController_ = std::make_unique<SettingsWindowController>(std::move(panes));
        QObject::connect(preferencesWindowController_.get(), &SettingsWindowController::windowWillClose,
                         preferencesWindowController_.get(), [this] { windowWillClose(); });
    }
    return *preferencesWindowController_;
}

void PreferencesController::displayPlainTextFileExtensions(const QStringList& extensions) {
    monitoringPreferencesViewController().display(extensions);
}

void PreferencesController::windowWillClose() {
    monitoringPreferencesViewController().endEditing();
}
