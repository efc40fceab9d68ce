#pragma once

#include "Platform/DesktopNotifier/DesktopNotifier.h"

#include <QDBusConnection>
#include <QObject>
#include <optional>

// Shows messages through the desktop's notification service (org.freedesktop.Notifications on the
// session bus). Each message takes the place of the last one this notifier had shown, so the program
// never has more than one of its messages on the screen. Each carries the program's icon and its menu
// entry (the hint "desktop-entry"), both named by the application id. The texts are plain: for a service that
// reads markup in the body, its special characters are escaped (the service's capabilities are asked once).
// Main thread only.
class DBusDesktopNotifier final : public DesktopNotifier {
public:
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

    // The bus the service is looked for on, the program's name that the messages carry, and its
    // application id: the name of its icon in the theme and of its menu entry without ".desktop".
    DBusDesktopNotifier(QDBusConnection bus, QString applicationName, QString applicationId);

    DBusDesktopNotifier(const DBusDesktopNotifier&) = delete;
    DBusDesktopNotifier& operator=(const DBusDesktopNotifier&) = delete;

    void show(const Message& message, Done done) override;

private:
    void notify(const Message& message, Done done);
    // Calls the service; `answered` gets the reply, or the error in words.
    void call(const QString& method, const QVariantList& arguments,
              std::function<void(const QDBusMessage& reply, const QString& error)> answered);

    QDBusConnection bus_;
    QString applicationName_;
    QString applicationId_;
    // Whether the service reads markup in the body; unknown until it was asked.
    std::optional<bool> bodyMarkup_;
    // The service's number of the last message shown; 0 for none.
    uint shownId_ = 0;
    // The context of the replies' connections: a reply that comes after the notifier ended is dropped.
    QObject context_;
};
