#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>
#include <set>
#include <sys/types.h>

// Who may receive key categories: the user of the active session of seat0, and only while that session is
// unlocked, as logind tells; and who may wait to receive them: the user of that session while it is
// locked, and the users of the seat's other sessions (whose turn comes at a switch back). A session is locked
// while its LockedHint says so, and also from logind's Lock signal for it until its Unlock signal, since many
// lockers never set the hint; a locker that does set it ends such a lock by clearing it. Any change logind
// reports on the seat or the session asks again at once; a logind that can't be asked allows nobody. Main
// thread only.
class SeatSessionWatcher : public QObject {
    Q_OBJECT
public:
    explicit SeatSessionWatcher(QDBusConnection systemBus, QObject* parent = nullptr);

    // The user allowed now, if any.
    std::optional<uid_t> allowedUser() const { return allowedUser_; }
    // The users not allowed now who may be at their unlock or at a switch back: the user of the seat's
    // active session while it is locked, and the users of its other sessions.
    const std::set<uid_t>& waitingUsers() const { return waitingUsers_; }
    // Asks logind again; emits allowedUserChanged when either answer differs.
    Q_SLOT void refresh();

signals:
    // The allowed or the waiting users changed.
    void allowedUserChanged();

private:
    Q_SLOT void sessionLocked(const QDBusMessage& signal);
    Q_SLOT void sessionUnlocked(const QDBusMessage& signal);
    struct Answer {
        std::optional<uid_t> allowed;
        std::set<uid_t> waiting;
        bool operator==(const Answer&) const = default;
    };
    Answer askLogind();

    QDBusConnection bus_;
    std::optional<uid_t> allowedUser_;
    std::set<uid_t> waitingUsers_;
    // The sessions logind told to lock and not yet to unlock, by object path.
    QSet<QString> lockedBySignal_;
    // The active session when its LockedHint was last seen set.
    QString hintedSession_;
};
