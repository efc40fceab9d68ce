#pragma once

// A message bus of the test's own, ended with the object. It starts no service by itself: the desktop
// services a machine has installed (a notification server, a tray host) would otherwise answer the tests.

#include "tests/Platform/Input/X11TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

class PrivateSessionBus {
public:
    static bool isAvailable() { return !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }

    ~PrivateSessionBus() { stop(); }

    // The arguments of a dbus-daemon that runs in the foreground, prints its address and activates nothing.
    static QStringList daemonArguments() {
        static const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("session.conf"));
        if (!QFile::exists(path)) {
            QFile config(path);
            if (config.open(QIODevice::WriteOnly)) {
                config.write(
                    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
            }
        }
        return {QStringLiteral("--config-file=") + path, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")};
    }

    // Starts the daemon; false when it did not say its address in time.
    bool start() {
        daemon_ = std::make_unique<QProcess>();
        daemon_->start(QStringLiteral("dbus-daemon"), daemonArguments());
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
