#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>
#include <sys/types.h>

// Who may receive key categories: the user of the active session of seat0, and only while that session is
// unlocked, as logind tells. Any change logind reports on the seat or the session asks again at once; a
// logind that can't be asked allows nobody.
// Main thread only.
class SeatSessionWatcher : public QObject {
    Q_OBJECT
public:
    explicit SeatSessionWatcher(QDBusConnection systemBus, QObject* parent = nullptr);

    // The user allowed now, if any.
    std::optional<uid_t> allowedUser() const { return allowedUser_; }
    // Asks logind again; emits allowedUserChanged when the answer differs.
    Q_SLOT void refresh();

signals:
    void allowedUserChanged();

private:
    std::optional<uid_t> askLogind() const;

    QDBusConnection bus_;
    std::optional<uid_t> allowedUser_;
};
