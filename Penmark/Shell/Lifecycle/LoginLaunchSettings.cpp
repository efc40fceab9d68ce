#include "Penmark/Shell/Lifecycle/LoginLaunchSettings.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <spdlog/spdlog.h>

namespace {

// A window that comes by itself at the start: it waits beside the application the user types in.
void showBeside(QMessageBox& alert) {
    alert.setWindowModality(Qt::NonModal);
    alert.setAttribute(Qt::WA_ShowWithoutActivating);
    alert.show();
    // The box makes a button the default as it is shown: no typed Return may answer it.
    for (QAbstractButton* button : alert.buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
}

// Tells a close by the user (the window's close button, through the window manager) from the one the
// program's quitting makes: Qt closes every window as it quits, and that is no answer.
class UserCloseWatch final : public QObject {
public:
    using QObject::QObject;
    bool closedByProgram() const { return closedByProgram_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && !event->spontaneous()) {
            closedByProgram_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool closedByProgram_ = false;
};

} // namespace

LoginLaunchSettings::LoginLaunchSettings(PenmarkSettings settings,
                                         std::unique_ptr<PMKLaunchesAtLogin> loginItem, Question ask,
                                         FailureReport reportFailure)
    : settings_(std::move(settings)), loginItem_(std::move(loginItem)), ask_(std::move(ask)),
      reportFailure_(std::move(reportFailure)) {
    if (!loginItem_) {
        programStop(QStringLiteral("The launch-at-login question needs the autostart entry"));
    }
}

// An alert still open goes with the settings, unanswered: the question comes again at the next start.
LoginLaunchSettings::~LoginLaunchSettings() {
    if (questionAlert_) {
        QObject::disconnect(questionAlert_.get(), nullptr, nullptr, nullptr);
    }
}

void LoginLaunchSettings::askIfNeeded() {
    if (settings_.didAskForLaunchSettings() || loginItem_->isEnabled()) {
        return;
    }
    const Answered answered = [this](Answer given) {
        answer(given);
    };
    if (ask_) {
        ask_(answered);
    } else {
        askWithAlert(answered);
    }
}

void LoginLaunchSettings::answer(Answer answer) {
    if (answer == Answer::addToLoginItems) {
        QString failure;
        if (!loginItem_->setEnabled(true, &failure)) {
            spdlog::error("Penmark could not be added to the login items: {}", failure.toStdString());
            if (reportFailure_) {
                reportFailure_(failure);
            } else {
                reportWithAlert(failure);
            }
            // Not remembered as asked: the user wanted it, so the next launch offers it again.
            return;
        }
        spdlog::info("Penmark starts at login from now on");
    } else {
        spdlog::info("Penmark does not start at login, as answered");
    }
    // A failed write is logged by the user defaults; the question then comes again at the next launch.
    static_cast<void>(settings_.setDidAskForLaunchSettings(true));
}

void LoginLaunchSettings::askWithAlert(const Answered& answered) {
    if (questionAlert_ && questionAlert_->isVisible()) {
        return;
    }
    questionAlert_ = std::make_unique<QMessageBox>();
    QMessageBox& alert = *questionAlert_;
    alert.setObjectName(QStringLiteral("loginLaunchQuestion"));
    alert.setWindowTitle(tr("Start at Login - Penmark"));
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
    alert.setEscapeButton(cancel);
    // Once, however the user ends it: a button, Escape or the window's close button (which is Cancel).
    auto* closeWatch = new UserCloseWatch(&alert);
    alert.installEventFilter(closeWatch);
    QObject::connect(&alert, &QMessageBox::finished, &alert, [&alert, add, answered, closeWatch] {
        QObject::disconnect(&alert, &QMessageBox::finished, nullptr, nullptr);
        if (closeWatch->closedByProgram()) {
            spdlog::debug("the question whether to start at login was left unanswered");
            return;
        }
        answered(alert.clickedButton() == add ? Answer::addToLoginItems : Answer::cancel);
    });
    showBeside(alert);
}

void LoginLaunchSettings::reportWithAlert(const QString& reason) {
    failureAlert_ = std::make_unique<QMessageBox>();
    QMessageBox& alert = *failureAlert_;
    alert.setObjectName(QStringLiteral("loginLaunchFailure"));
    alert.setWindowTitle(tr("Start at Login - Penmark"));
    alert.setIcon(QMessageBox::Warning);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(tr("Penmark could not be set to start at login: %1").arg(reason));
    alert.setInformativeText(tr("Penmark will ask again at its next start."));
    alert.addButton(QMessageBox::Ok);
    showBeside(alert);
}
