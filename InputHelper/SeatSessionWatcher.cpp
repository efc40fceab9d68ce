#include "SeatSessionWatcher.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <spdlog/spdlog.h>

namespace {

const QString service = QStringLiteral("org.freedesktop.login1");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// One property of a logind object, or an invalid variant when it can't be read.
QVariant logindProperty(const QDBusConnection& bus, const QString& path, const QString& interface,
                        const QString& name) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// The object path in the seat's "(so)" pair for its active session.
QString sessionPathIn(const QVariant& value) {
    if (!value.canConvert<QDBusArgument>()) {
        return {};
    }
    const auto argument = value.value<QDBusArgument>();
    QString id;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> id >> path;
    argument.endStructure();
    return path.path();
}

// The object paths in the seat's "a(so)" list of its sessions.
QStringList sessionPathsIn(const QVariant& value) {
    QStringList paths;
    if (!value.canConvert<QDBusArgument>()) {
        return paths;
    }
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString id;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> id >> path;
        argument.endStructure();
        paths.append(path.path());
    }
    argument.endArray();
    return paths;
}

// The first member of "(uo)": the user id.
std::optional<uid_t> uidInPair(const QVariant& value) {
    if (!value.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = value.value<QDBusArgument>();
    uint uid = 0;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> uid >> path;
    argument.endStructure();
    return uid_t(uid);
}

} // namespace

SeatSessionWatcher::SeatSessionWatcher(QDBusConnection systemBus, QObject* parent)
    : QObject(parent), bus_(std::move(systemBus)) {
    // Every property change of logind's objects (the seat's active session, a session's lock) and the
    // session's Lock and Unlock signals make it ask again.
    bus_.connect(service, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                 SLOT(refresh()));
    bus_.connect(service, QString(), QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"),
                 this, SLOT(sessionLocked(QDBusMessage)));
    bus_.connect(service, QString(), QStringLiteral("org.freedesktop.login1.Session"),
                 QStringLiteral("Unlock"), this, SLOT(sessionUnlocked(QDBusMessage)));
    const Answer answer = askLogind();
    allowedUser_ = answer.allowed;
    waitingUsers_ = answer.waiting;
}

void SeatSessionWatcher::sessionLocked(const QDBusMessage& signal) {
    lockedBySignal_.insert(signal.path());
    refresh();
}

void SeatSessionWatcher::sessionUnlocked(const QDBusMessage& signal) {
    lockedBySignal_.remove(signal.path());
    refresh();
}

void SeatSessionWatcher::refresh() {
    const Answer answer = askLogind();
    if (answer != Answer{allowedUser_, waitingUsers_}) {
        const bool allowedChanged = answer.allowed != allowedUser_;
        allowedUser_ = answer.allowed;
        waitingUsers_ = answer.waiting;
        if (allowedChanged && allowedUser_) {
            spdlog::info("key categories go to user {}", *allowedUser_);
        } else if (allowedChanged) {
            spdlog::info("key categories go to nobody: no unlocked active session");
        }
        emit allowedUserChanged();
    }
}

SeatSessionWatcher::Answer SeatSessionWatcher::askLogind() {
    const QString seat = QStringLiteral("/org/freedesktop/login1/seat/seat0");
    const QString seatInterface = QStringLiteral("org.freedesktop.login1.Seat");
    const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
    const QString session =
        sessionPathIn(logindProperty(bus_, seat, seatInterface, QStringLiteral("ActiveSession")));
    // The users of the seat's other sessions wait for their turn.
    Answer others;
    for (const QString& path :
         sessionPathsIn(logindProperty(bus_, seat, seatInterface, QStringLiteral("Sessions")))) {
        if (path != session) {
            if (const auto user =
                    uidInPair(logindProperty(bus_, path, sessionInterface, QStringLiteral("User")))) {
                others.waiting.insert(*user);
            }
        }
    }
    if (session.isEmpty() || session == QLatin1String("/")) {
        return others;
    }
    const QVariant active = logindProperty(bus_, session, sessionInterface, QStringLiteral("Active"));
    const QVariant locked = logindProperty(bus_, session, sessionInterface, QStringLiteral("LockedHint"));
    const auto user = uidInPair(logindProperty(bus_, session, sessionInterface, QStringLiteral("User")));
    if (!active.isValid() || !locked.isValid() || !active.toBool()) {
        if (user) {
            others.waiting.insert(*user);
        }
        return others;
    }
    // A locker that sets the hint clears it when it ends, though nobody sends Unlock (GNOME, Plasma): the
    // hint going from set to clear ends a lock the signal began.
    if (hintedSession_ == session && !locked.toBool()) {
        lockedBySignal_.remove(session);
    }
    hintedSession_ = locked.toBool() ? session : QString();
    if (locked.toBool() || lockedBySignal_.contains(session)) {
        if (user) {
            others.waiting.insert(*user);
        }
        return others;
    }
    others.allowed = user;
    return others;
}
