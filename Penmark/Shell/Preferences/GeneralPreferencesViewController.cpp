#include "Penmark/Shell/Preferences/GeneralPreferencesViewController.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QVBoxLayout>
#include <spdlog/spdlog.h>

const QString GeneralPreferencesViewController::identifier = QStringLiteral("prefs.general");

QString GeneralPreferencesViewController::title() {
    return tr("General", "prefs.toolbar.general");
}

GeneralPreferencesViewController::GeneralPreferencesViewController(
    LoginItem loginLaunchSettings, StatusItemSettings statusItemSettings,
    AppDataRemovalPermission appDataRemovalPermission, QWidget* parent)
    : QWidget(parent), loginLaunchCheckbox_(new QCheckBox(tr("&Start Penmark when you log in"), this)),
      loginLaunchSettings_(std::move(loginLaunchSettings)),
      statusItemSettings_(std::move(statusItemSettings)),
      showCountInStatusBarCheckbox_(new QCheckBox(tr("Show today's &total in the tray"), this)),
      appDataRemovalPermission_(std::move(appDataRemovalPermission)),
      askForRemovalPermissionCheckbox_(
          new QCheckBox(tr("&Ask before removing an application and its recorded words"), this)) {
    setObjectName(QStringLiteral("GeneralPreferencesViewController"));
    loginLaunchCheckbox_->setObjectName(QStringLiteral("loginLaunchCheckbox"));
    showCountInStatusBarCheckbox_->setObjectName(QStringLiteral("showCountInStatusBarCheckbox"));
    askForRemovalPermissionCheckbox_->setObjectName(QStringLiteral("askForRemovalPermissionCheckbox"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(loginLaunchCheckbox_);
    layout->addWidget(showCountInStatusBarCheckbox_);
    layout->addWidget(askForRemovalPermissionCheckbox_);
    layout->addStretch(1);
    connect(loginLaunchCheckbox_, &QCheckBox::clicked, this,
            &GeneralPreferencesViewController::toggleLoginLaunch);
    connect(showCountInStatusBarCheckbox_, &QCheckBox::clicked, this,
            &GeneralPreferencesViewController::toggleShowCountInStatusBar);
    connect(askForRemovalPermissionCheckbox_, &QCheckBox::clicked, this,
            &GeneralPreferencesViewController::toggleAskForRemovalPermission);
    refresh();
}

void GeneralPreferencesViewController::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

void GeneralPreferencesViewController::refresh() {
    loginLaunchCheckbox_->setChecked(loginLaunchSettings_.launchesAtLogin());
    showCountInStatusBarCheckbox_->setChecked(statusItemSettings_.showDailyTotal());
    askForRemovalPermissionCheckbox_->setChecked(appDataRemovalPermission_.asksForConfirmation());
}

void GeneralPreferencesViewController::toggleLoginLaunch(bool on) {
    if (!loginLaunchSettings_.setLaunchesAtLogin(on)) {
        spdlog::warn("Could not change the autostart file {}", loginLaunchSettings_.filePath().toStdString());
        loginLaunchCheckbox_->setChecked(loginLaunchSettings_.launchesAtLogin());
        QMessageBox box(QMessageBox::Warning, tr("Start at Login"),
                        on ? tr("Penmark could not be set to start when you log in.")
                           : tr("Penmark could not be kept from starting when you log in."),
                        QMessageBox::Ok, window());
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(tr("The file %1 could not be changed.").arg(loginLaunchSettings_.filePath()));
        box.exec();
    }
}

void GeneralPreferencesViewController::toggleShowCountInStatusBar(bool on) {
    statusItemSettings_.setShowDailyTotal(on);
}

void GeneralPreferencesViewController::toggleAskForRemovalPermission(bool on) {
    appDataRemovalPermission_.setAsksForConfirmation(on);
}
