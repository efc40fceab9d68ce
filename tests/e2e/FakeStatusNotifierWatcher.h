#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The part of a desktop's StatusNotifierWatcher that a tray item talks to: it takes registrations of
// items and says that a host is there.
class FakeStatusNotifierWatcher final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                              "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
                              "direction=\"in\"/></method>"
                              "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
                              "direction=\"in\"/></method>"
                              "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
                              "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                              "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (member == "RegisterStatusNotifierItem" && !message.arguments().isEmpty()) {
            QString item = message.arguments().front().toString();
            // An item may give its object path instead of its service name.
            registeredItems << (item.startsWith('/') ? message.service() : item);
            connection.send(message.createReply());
            return true;
        }
        if (member == "RegisterStatusNotifierHost") {
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() == "org.freedesktop.DBus.Properties") {
            const QString property = message.arguments().value(1).toString();
            QVariant value;
            if (property == "IsStatusNotifierHostRegistered") {
                value = true;
            } else if (property == "ProtocolVersion") {
                value = 0;
            } else {
                value = QStringList(registeredItems);
            }
            if (member == "Get") {
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
            } else {
                QVariantMap all{{"IsStatusNotifierHostRegistered", true},
                                {"ProtocolVersion", 0},
                                {"RegisteredStatusNotifierItems", QStringList(registeredItems)}};
                connection.send(message.createReply(all));
            }
            return true;
        }
        return false;
    }

    QStringList registeredItems;
};
