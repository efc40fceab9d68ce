#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// Every setting Penmark keeps in the user defaults, each with its key (exactly as the settings file stores
// it), its type and its default. The defaults are registered in the user defaults when the settings are
// made, so a key never written, or edited by hand into the wrong kind, answers its default. A setter
// writes the settings file at once; when it cannot, the user defaults log it, the new value stays in
// effect for this run and the setter answers false.
// Any thread (the user defaults lock). Shared: the user defaults, with every other holder of them.
class PenmarkSettings {
public:
    static const QString showTotalInStatusMenuKey;          // "Show Total in Status Menu"
    static const QString askForConfirmationOnAppRemovalKey; // "PMKAskForConfirmationOnAppRemoval"
    static const QString didAskForLaunchSettingsKey;        // "PMKDidAskForLaunchSettings-v1.4.0"
    static const QString selectedUpdateChannelKey;          // "PMKSelectedUpdateChannel"
    static const QString monitoringTXTExtensionsKey;        // "MonitoringTXTExtensions"

    // Required; registers every default in them.
    explicit PenmarkSettings(std::shared_ptr<UserDefaults> userDefaults);

    // Registers every default again (after someone replaced them); the file is not touched.
    void registerDefaults() const;

    // Whether the status item shows today's total beside its icon. On by default.
    bool showTotalInStatusMenu() const;
    [[nodiscard]] bool setShowTotalInStatusMenu(bool show);

    // Whether removing an application and its recorded days asks first. On by default.
    bool askForConfirmationOnAppRemoval() const;
    [[nodiscard]] bool setAskForConfirmationOnAppRemoval(bool asks);

    // Whether the question to start at login was asked. Off by default.
    bool didAskForLaunchSettings() const;
    [[nodiscard]] bool setDidAskForLaunchSettings(bool asked);

    // The raw value of the chosen update channel, unchecked (0 is release, the default).
    qint64 selectedUpdateChannel() const;
    [[nodiscard]] bool setSelectedUpdateChannel(qint64 channel);

    // The texts stored as the path extensions counted as plain text, unchecked. The file can be edited
    // by hand: a list of one is read from a plain value, an element that is no text is left out (and
    // logged) on its own, and a value that is no list reads as the empty list (logged).
    QStringList monitoringTXTExtensions() const;
    [[nodiscard]] bool setMonitoringTXTExtensions(const QStringList& extensions);
    // "txt", "md", "text", "mmd", "markdown", in this order.
    static const QStringList& defaultMonitoringTXTExtensions();

private:
    static QStringList textsOfStoredList(const QVariant& stored);
    [[nodiscard]] bool written() const;

    std::shared_ptr<UserDefaults> userDefaults_;
};
