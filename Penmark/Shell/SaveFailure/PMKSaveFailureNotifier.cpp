#include "Penmark/Shell/SaveFailure/PMKSaveFailureNotifier.h"

#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <spdlog/spdlog.h>

PMKSaveFailureNotifier::PMKSaveFailureNotifier(NotificationCenter& center,
                                               std::unique_ptr<DesktopNotifier> notifier, QString dataFolder)
    : notifier_(std::move(notifier)), dataFolder_(std::move(dataFolder)) {
    if (!notifier_) {
        programStop(QStringLiteral("the warning about failed saves was made without a desktop notifier"));
    }
    failureObservation_ = center.addObserver(PMKRecordFilesDidFailToSaveNotification, nullptr,
                                             [this](const Notification& n) { saveDidFail(n); });
    successObservation_ = center.addObserver(PMKRecordFilesDidSaveNotification, nullptr,
                                             [this](const Notification&) { saveDidSucceed(); });
}

DesktopNotifier::Message PMKSaveFailureNotifier::failureMessage(const QStringList& files,
                                                                const QString& folder,
                                                                const QString& reason) {
    // The reason names the file by its path; the message names the folder and the files once.
    QString why = reason;
    why.replace(folder + u'/', QString());
    for (const QString& file : files) {
        if (why.startsWith(file + QStringLiteral(": ")) ||
            why.startsWith(file + QStringLiteral(".journal: "))) {
            why.remove(0, why.indexOf(QStringLiteral(": ")) + 2);
            break;
        }
    }
    if (why.isEmpty()) {
        why = tr("the reason is not known");
    }
    return {tr("Penmark cannot save your word counts"),
            tr("%1 in %2 could not be written: %3.\nPenmark keeps counting and tries again every minute; "
               "counts not saved by the time it quits are lost.")
                .arg(files.join(QStringLiteral(", ")), folder, why),
            true};
}

DesktopNotifier::Message PMKSaveFailureNotifier::recoveryMessage(const QString& folder) {
    return {tr("Penmark's word counts are saved again"), tr("Today's counts were written to %1.").arg(folder),
            false};
}

void PMKSaveFailureNotifier::saveDidFail(const Notification& notification) {
    if (failing_) {
        return;
    }
    failing_ = true;
    show(failureMessage(notification.userInfo.value(PMKRecordFilesSaveKey::files).toStringList(), dataFolder_,
                        notification.userInfo.value(PMKRecordFilesSaveKey::reason).toString()));
}

void PMKSaveFailureNotifier::saveDidSucceed() {
    if (!failing_) {
        return;
    }
    failing_ = false;
    show(recoveryMessage(dataFolder_));
}

void PMKSaveFailureNotifier::show(const DesktopNotifier::Message& message) {
    notifier_->show(message, [this](const QString& error) {
        if (!error.isEmpty() && !toldUnshown_) {
            toldUnshown_ = true;
            spdlog::warn("the desktop shows no message about saving the word counts: {}",
                         error.toStdString());
        }
    });
}
