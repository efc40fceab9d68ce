#include "Penmark/Shell/Lifecycle/LoginLaunchSettings.h"

#include <QMessageBox>
#include <QPushButton>
#include <spdlog/spdlog.h>

LoginLaunchSettings::LoginLaunchSettings(PenmarkSettings settings,
                                         std::unique_ptr<PMKLaunchesAtLogin> loginItem, Question ask,
                                         FailureReport reportFailure)
    : settings_(std::move(settings)), loginItem_(std::move(loginItem)), ask_(std::move(ask)),
      reportFailure_(std::move(reportFailure)) {}

void LoginLaunchSettings::askIfNeeded() {
    if (settings_.didAskForLaunchSettings() || loginItem_->isEnabled()) {
        return;
    }
    if (ask_() == Answer::addToLoginItems) {
        QString failure;
        if (!loginItem_->setEnabled(true, &failure)) {
            spdlog::error("Penmark could not be added to the login items: {}", failure.toStdString());
            reportFailure_(failure);
            // Not remembered as asked: the user wanted it, so the next launch offers it again.
            return;
        }
        spdlog::info("Penmark starts at login from now on");
    }
    // A failed write is logged by the user defaults; the question then comes again at the next launch.
    static_cast<void>(settings_.setDidAskForLaunchSettings(true));
}

LoginLaunchSettings::Answer LoginLaunchSettings::askWithAlert(QWidget* parent) {
    QMessageBox alert(parent);
    alert.setObjectName(QStringLiteral("loginLaunchQuestion"));
    alert.setWindowTitle(QStringLiteral("Penmark"));
    alert.setIcon(QMessageBox::Question);
    alert.setTextFormat(Qt::PlainText);
    // The words of a Linux desktop: programs start at login, there is no list of login items.
    alert.setText(tr("Start Penmark at login?"));
    alert.setInformativeText(
        tr("If Penmark starts when you log in, it counts your writing without you having to start it."));
    QPushButton* add = alert.addButton(tr("Start at Login"), QMessageBox::AcceptRole);
    add->setObjectName(QStringLiteral("addToLoginItems"));
    QPushButton* cancel = alert.addButton(tr("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    alert.setDefaultButton(add);
    alert.setEscapeButton(cancel);
    alert.exec();
    return alert.clickedButton() == add ? Answer::addToLoginItems : Answer::cancel;
}

void LoginLaunchSettings::reportWithAlert(const QString& reason, QWidget* parent) {
    QMessageBox alert(parent);
    alert.setObjectName(QStringLiteral("loginLaunchFailure"));
    alert.setWindowTitle(QStringLiteral("Penmark"));
    alert.setIcon(QMessageBox::Warning);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(tr("Penmark could not be set to start at login: %1").arg(reason));
    alert.setInformativeText(tr("Penmark will ask again at its next start."));
    alert.exec();
}
