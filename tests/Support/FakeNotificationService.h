#pragma once

// A desktop notification service (org.freedesktop.Notifications) for tests: registered on a bus, it
// records every message it is sent and answers each with a new number.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class FakeNotificationService final : public QDBusVirtualObject {
public:
    struct Message {
        QString applicationName;
        uint replacesId = 0;
        QString summary;
        QString body;
        int urgency = -1;
        QString icon;
        QString desktopEntry; // the hint "desktop-entry"
    };

    static inline const QString name = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    // Registers the service on the bus; false when the bus refused it.
    bool registerOn(QDBusConnection& bus) {
        return bus.registerVirtualObject(path, this) && bus.registerService(name);
    }

    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.Notifications\">"
            "<method name=\"GetCapabilities\"><arg type=\"as\" direction=\"out\"/></method>"
            "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" "
            "direction=\"in\"/><arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/>"
            "<arg type=\"i\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities)));
            return true;
        }
        if (message.member() == QLatin1String("Notify") && message.signature() == "susssasa{sv}i") {
            const QVariantList arguments = message.arguments();
            Message received;
            received.applicationName = arguments[0].toString();
            received.replacesId = arguments[1].toUInt();
            received.summary = arguments[3].toString();
            received.body = arguments[4].toString();
            QVariantMap hints;
            arguments[6].value<QDBusArgument>() >> hints;
            if (hints.contains(QStringLiteral("urgency"))) {
                received.urgency = hints.value(QStringLiteral("urgency")).toInt();
            }
            received.icon = arguments[2].toString();
            received.desktopEntry = hints.value(QStringLiteral("desktop-entry")).toString();
            messages.push_back(received);
            connection.send(message.createReply(QVariant::fromValue(nextId++)));
            return true;
        }
        return false;
    }

    QStringList capabilities{QStringLiteral("body")};
    std::vector<Message> messages;
    uint nextId = 41;
};
