#include "Penmark/Shell/Preferences/PreferencesController.h"

#include "Penmark/Shell/Preferences/GeneralPreferencesViewController.h"
#include "Penmark/Shell/Update/UpdatePreferencesViewController.h"

PreferencesController::PreferencesController(PaneFactory makeGeneralPane, PaneFactory makeUpdatePane)
    : makeGeneralPane_(std::move(makeGeneralPane)), makeUpdatePane_(std::move(makeUpdatePane)) {}

PreferencesController::~PreferencesController() {
    // The window ends the panes it holds; a pane that never went into it ends with unplacedMonitoringPane_.
    preferencesWindowController_.reset();
}

MonitoringPreferencesViewController& PreferencesController::monitoringPreferencesViewController() {
    if (!monitoringPreferencesViewController_) {
        unplacedMonitoringPane_ = std::make_unique<MonitoringPreferencesViewController>();
        monitoringPreferencesViewController_ = unplacedMonitoringPane_.get();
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
        // The window's pane stack is the Files pane's parent now.
        static_cast<void>(unplacedMonitoringPane_.release());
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
