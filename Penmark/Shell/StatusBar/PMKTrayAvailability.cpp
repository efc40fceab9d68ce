#include "Penmark/Shell/StatusBar/PMKTrayAvailability.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSystemTrayIcon>

PMKTrayAvailability::PMKTrayAvailability(Probe probe, std::function<void(bool)> availabilityChanged,
                                         std::chrono::milliseconds pollInterval, QObject* parent)
    : QObject(parent), probe_(std::move(probe)), availabilityChanged_(std::move(availabilityChanged)) {
    if (!probe_) {
        probe_ = [] {
            return QSystemTrayIcon::isSystemTrayAvailable();
        };
    }
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, &PMKTrayAvailability::recheck);
    watch_.setInterval(pollInterval);
    connect(&watch_, &QTimer::timeout, this, &PMKTrayAvailability::recheck);
}

void PMKTrayAvailability::setWatchXEmbedTray(bool watch) {
    watchXEmbedTray_ = watch;
    if (watch && available_ && watching_) {
        watch_.start();
    } else if (!watch) {
        watch_.stop();
    }
}

bool PMKTrayAvailability::start() {
    available_ = probe_();
    if (!available_) {
        poll_.start();
    } else if (watchXEmbedTray_) {
        watch_.start();
    }
    if (!watching_) {
        watching_ = true;
        watchDesktop();
    }
    return available_;
}

void PMKTrayAvailability::recheck() {
    const bool available = probe_();
    if (available) {
        poll_.stop();
        if (watchXEmbedTray_ && !watch_.isActive()) {
            watch_.start();
        }
    } else {
        watch_.stop();
        if (!poll_.isActive()) {
            poll_.start();
        }
    }
    if (available == available_) {
        return;
    }
    available_ = available;
    if (availabilityChanged_) {
        availabilityChanged_(available);
    }
}

void PMKTrayAvailability::watchDesktop() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &PMKTrayAvailability::recheck);
    }
}
