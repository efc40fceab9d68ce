#pragma once

#include "Platform/DesktopNotifier/DesktopNotifier.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

// Tells the user through the desktop's notifications when today's record files cannot be saved, and
// once more when they are saved again: one message at each change, nothing for a save that changes
// nothing. When a message cannot be shown (no notification service), the log says so once.
// Main thread only.
class PMKSaveFailureNotifier {
    Q_DECLARE_TR_FUNCTIONS(PMKSaveFailureNotifier)

public:
    // Follows the daily recording's saves on the centre; the notifier is required. The folder is the one
    // the record files are in, named in the messages.
    PMKSaveFailureNotifier(NotificationCenter& center, std::unique_ptr<DesktopNotifier> notifier,
                           QString dataFolder);

    PMKSaveFailureNotifier(const PMKSaveFailureNotifier&) = delete;
    PMKSaveFailureNotifier& operator=(const PMKSaveFailureNotifier&) = delete;

    // Whether the last save failed.
    bool isFailing() const { return failing_; }

    // The texts: the files and the reason as the recording gave them (paths and the system's words).
    static DesktopNotifier::Message failureMessage(const QStringList& files, const QString& folder,
                                                   const QString& reason);
    static DesktopNotifier::Message recoveryMessage(const QString& folder);

private:
    void saveDidFail(const Notification& notification);
    void saveDidSucceed();
    void show(const DesktopNotifier::Message& message);

    std::unique_ptr<DesktopNotifier> notifier_;
    QString dataFolder_;
    bool failing_ = false;
    bool toldUnshown_ = false;
    NotificationToken failureObservation_;
    NotificationToken successObservation_;
};
