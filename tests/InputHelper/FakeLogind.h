#pragma once

#include "tests/Support/PrivateSessionBus.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A private system bus with a stand-in for logind on it (python-dbusmock's logind template), and the
// calls a test makes to it: sessions come and go, lock and unlock.
class FakeLogind {
public:
    FakeLogind() = default;
    ~FakeLogind();
    FakeLogind(const FakeLogind&) = delete;
    FakeLogind& operator=(const FakeLogind&) = delete;

    // False with a message when the bus or the stand-in can't be started here.
    bool start(QString* error);
    // The address a program is given as DBUS_SYSTEM_BUS_ADDRESS.
    const QString& address() const { return bus_.address(); }

    // Adds an active session of the user on seat0; it becomes the seat's active session.
    bool addActiveSession(const QString& id, uint uid);
    bool setLocked(const QString& id, bool locked);
    // Brings an existing session of seat0 to the front, as a switch of user back to it does.
    bool activateSession(const QString& id);
    // logind's Lock or Unlock signal for the session (as "loginctl lock-session" sends), its hint untouched.
    bool signalLock(const QString& id, bool locked);

    // A method call to the stand-in: an object path, a method and its arguments as dbus-send takes them.
    bool call(const QStringList& arguments);

private:
    PrivateSessionBus bus_;
    QProcess logind_;
};
