#pragma once

#include "Penmark/Shell/Digest/AppDataRemovalPermission.h"
#include "Penmark/Shell/StatusBar/StatusItemSettings.h"
#include "Platform/LoginItem/LoginItem.h"

#include <QWidget>

class QCheckBox;

// The "General" pane: start at login, today's total in the tray, and asking before an application's
// recorded days are removed. Each box shows the setting whenever the pane appears and changes it at
// once. Main thread only.
class GeneralPreferencesViewController final : public QWidget {
    Q_OBJECT

public:
    static const QString identifier; // "prefs.general"
    static QString title();

    GeneralPreferencesViewController(LoginItem loginLaunchSettings, StatusItemSettings statusItemSettings,
                                     AppDataRemovalPermission appDataRemovalPermission,
                                     QWidget* parent = nullptr);

    // Shows the settings as they are.
    void refresh();
    void toggleLoginLaunch(bool on);
    void toggleShowCountInStatusBar(bool on);
    void toggleAskForRemovalPermission(bool on);

    QCheckBox* loginLaunchCheckbox() const { return loginLaunchCheckbox_; }
    QCheckBox* showCountInStatusBarCheckbox() const { return showCountInStatusBarCheckbox_; }
    QCheckBox* askForRemovalPermissionCheckbox() const { return askForRemovalPermissionCheckbox_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* loginLaunchCheckbox_;
    LoginItem loginLaunchSettings_;
    StatusItemSettings statusItemSettings_;
    QCheckBox* showCountInStatusBarCheckbox_;
    AppDataRemovalPermission appDataRemovalPermission_;
    QCheckBox* askForRemovalPermissionCheckbox_;
};
