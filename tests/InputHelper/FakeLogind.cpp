#include "FakeLogind.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

FakeLogind::~FakeLogind() {
    if (logind_.state() != QProcess::NotRunning) {
        logind_.terminate();
        if (!logind_.waitForFinished(3000)) {
            logind_.kill();
            logind_.waitForFinished(3000);
        }
    }
}

bool FakeLogind::start(QString* error) {
    if (!PrivateSessionBus::isAvailable() || !bus_.start()) {
        *error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus_.address());
    logind_.setProcessEnvironment(environment);
    logind_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own interpreter, which has python3-dbusmock.
    logind_.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                   QStringLiteral("--template"), QStringLiteral("logind")});
    if (!logind_.waitForStarted(5000)) {
        *error = QStringLiteral("python3-dbusmock did not start");
        return false;
    }
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (call({QStringLiteral("/org/freedesktop/login1"),
                  QStringLiteral("org.freedesktop.DBus.Peer.Ping")})) {
            return true;
        }
        if (logind_.state() == QProcess::NotRunning) {
            break;
        }
        QThread::msleep(100);
    }
    *error = QStringLiteral("the logind stand-in did not appear on the bus");
    return false;
}

bool FakeLogind::addActiveSession(const QString& id, uint uid) {
    return call({QStringLiteral("/org/freedesktop/login1"),
                 QStringLiteral("org.freedesktop.DBus.Mock.AddSession"), QStringLiteral("string:") + id,
                 QStringLiteral("string:seat0"), QStringLiteral("uint32:%1").arg(uid),
                 QStringLiteral("string:user%1").arg(uid), QStringLiteral("boolean:true")});
}

bool FakeLogind::setLocked(const QString& id, bool locked) {
    return call({QStringLiteral("/org/freedesktop/login1/session/") + id,
                 QStringLiteral("org.freedesktop.login1.Session.SetLockedHint"),
                 locked ? QStringLiteral("boolean:true") : QStringLiteral("boolean:false")});
}

bool FakeLogind::signalLock(const QString& id, bool locked) {
    return call({QStringLiteral("/org/freedesktop/login1/session/") + id,
                 locked ? QStringLiteral("org.freedesktop.login1.Session.Lock")
                        : QStringLiteral("org.freedesktop.login1.Session.Unlock")});
}

bool FakeLogind::activateSession(const QString& id) {
    // The seat's "(so)" pair takes a structure, which dbus-send can't write.
    const QString name = QStringLiteral("fake-logind-switch");
    bool done = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(bus_.address(), name);
        QDBusArgument active;
        active.beginStructure();
        active << id << QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/") + id);
        active.endStructure();
        QDBusMessage set = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/seat/seat0"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.freedesktop.login1.Seat") << QStringLiteral("ActiveSession")
            << QVariant::fromValue(QDBusVariant(QVariant::fromValue(active)));
        done = bus.call(set, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
    QDBusConnection::disconnectFromBus(name);
    return done;
}

bool FakeLogind::call(const QStringList& arguments) {
    QProcess send;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus_.address());
    send.setProcessEnvironment(environment);
    send.start(QStringLiteral("dbus-send"),
               QStringList{QStringLiteral("--system"), QStringLiteral("--print-reply"),
                           QStringLiteral("--dest=org.freedesktop.login1")} +
                   arguments);
    return send.waitForFinished(5000) && send.exitStatus() == QProcess::NormalExit && send.exitCode() == 0;
}
