#pragma once

#include "Penmark/Shell/Preferences/MonitoringPreferencesViewController.h"
#include "Penmark/Shell/Preferences/PreferencesPresenter.h"
#include "Penmark/Shell/Preferences/PreferencesView.h"
#include "Platform/SettingsWindow/SettingsWindowController.h"

#include <QPointer>
#include <functional>
#include <memory>

// The preferences window with its panes "General", "Plain Text" and "Update", in this order; the window is
// made at the first use and owns the panes. Closing the window saves an edit of the extensions that is
// still under way. Main thread only.
class PreferencesController final : public PreferencesView {
public:
    using PaneFactory = std::function<QWidget*()>;

    PreferencesController(PaneFactory makeGeneralPane, PaneFactory makeUpdatePane);
    ~PreferencesController() override;

    MonitoringPreferencesViewController& monitoringPreferencesViewController();
    SettingsWindowController& preferencesWindowController();
    bool hasWindow() const { return preferencesWindowController_ != nullptr; }

    PreferencesPresenter* presenter = nullptr;

    void displayPlainTextFileExtensions(const QStringList& extensions) override;
    void windowWillClose();

private:
    PaneFactory makeGeneralPane_;
    PaneFactory makeUpdatePane_;
    // The "Plain Text" pane may be filled before the window exists: it is owned here until the window takes
    // it.
    std::unique_ptr<MonitoringPreferencesViewController> unplacedMonitoringPane_;
    QPointer<MonitoringPreferencesViewController> monitoringPreferencesViewController_;
    std::unique_ptr<SettingsWindowController> preferencesWindowController_;
};
