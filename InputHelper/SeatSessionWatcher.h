#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>
#include <sys/types.h>

// Who may receive key categories: the user of the active session of seat0, and only while that session is
// unlocked, as logind tells. A session is locked while its LockedHint says so, and also from logind's Lock
// signal for it until its Unlock signal, since many lockers never set the hint; a locker that does set it
// ends such a lock by clearing it. Any change logind reports
// on the seat or the session asks again at once; a logind that can't be asked allows nobody.
// Main thread only.
class SeatSessionWatcher : public QObject {
    Q_OBJECT
public:
    explicit SeatSessionWatcher(QDBusConnection systemBus, QObject* parent = nullptr);

    // The user allowed now, if any.
    std::optional<uid_t> allowedUser() const { return allowedUser_; }
    // The user of the seat's active session while it is locked, who is allowed again at its unlock.
    std::optional<uid_t> lockedUser() const { return lockedUser_; }
    // Asks logind again; emits allowedUserChanged when either answer differs.
    Q_SLOT void refresh();

signals:
    // The allowed or the locked user changed.
    void allowedUserChanged();

private:
    Q_SLOT void sessionLocked(const QDBusMessage& signal);
    Q_SLOT void sessionUnlocked(const QDBusMessage& signal);
    struct Answer {
        std::optional<uid_t> allowed;
        std::optional<uid_t> locked;
        bool operator==(const Answer&) const = default;
    };
    Answer askLogind();

    QDBusConnection bus_;
    std::optional<uid_t> allowedUser_;
    std::optional<uid_t> lockedUser_;
    // The sessions logind told to lock and not yet to unlock, by object path.
    QSet<QString> lockedBySignal_;
    // The active session when its LockedHint was last seen set.
    QString hintedSession_;
};
