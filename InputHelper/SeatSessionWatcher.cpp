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
    lockedUser_ = answer.locked;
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
    if (answer != Answer{allowedUser_, lockedUser_}) {
        const bool allowedChanged = answer.allowed != allowedUser_;
        allowedUser_ = answer.allowed;
        lockedUser_ = answer.locked;
        if (allowedChanged && allowedUser_) {
            spdlog::info("key categories go to user {}", *allowedUser_);
        } else if (allowedChanged) {
            spdlog::info("key categories go to nobody: no unlocked active session");
        }
        emit allowedUserChanged();
    }
}

SeatSessionWatcher::Answer SeatSessionWatcher::askLogind() {
    const QString session = sessionPathIn(
        logindProperty(bus_, QStringLiteral("/org/freedesktop/login1/seat/seat0"),
                       QStringLiteral("org.freedesktop.login1.Seat"), QStringLiteral("ActiveSession")));
    if (session.isEmpty() || session == QLatin1String("/")) {
        return {};
    }
    const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
    const QVariant active = logindProperty(bus_, session, sessionInterface, QStringLiteral("Active"));
    const QVariant locked = logindProperty(bus_, session, sessionInterface, QStringLiteral("LockedHint"));
    if (!active.isValid() || !locked.isValid() || !active.toBool()) {
        return {};
    }
    const auto user = uidInPair(logindProperty(bus_, session, sessionInterface, QStringLiteral("User")));
    // A locker that sets the hint clears it when it ends, though nobody sends Unlock (GNOME, Plasma): the
    // hint going from set to clear ends a lock the signal began.
    if (hintedSession_ == session && !locked.toBool()) {
        lockedBySignal_.remove(session);
    }
    hintedSession_ = locked.toBool() ? session : QString();
    if (locked.toBool() || lockedBySignal_.contains(session)) {
        return {std::nullopt, user};
    }
    return {user, std::nullopt};
}
