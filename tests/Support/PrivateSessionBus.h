#pragma once

// A message bus of the test's own (dbus-daemon --session), ended with the object.

#include "tests/Platform/Input/X11TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <memory>

class PrivateSessionBus {
public:
    static bool isAvailable() { return !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }

    ~PrivateSessionBus() { stop(); }

    // Starts the daemon; false when it did not say its address in time.
    bool start() {
        daemon_ = std::make_unique<QProcess>();
        daemon_->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!daemon_->waitForStarted(5000)) {
            return false;
        }
        processEventsUntil(
            [&] {
                daemon_->waitForReadyRead(20);
                return daemon_->canReadLine();
            },
            5000);
        address_ = QString::fromLatin1(daemon_->readLine()).trimmed();
        return !address_.isEmpty();
    }

    void stop() {
        if (daemon_) {
            daemon_->kill();
            daemon_->waitForFinished(3000);
            daemon_.reset();
        }
    }

    const QString& address() const { return address_; }

private:
    std::unique_ptr<QProcess> daemon_;
    QString address_;
};
