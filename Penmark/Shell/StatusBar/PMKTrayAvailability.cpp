#include "Penmark/Shell/StatusBar/PMKTrayAvailability.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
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
    if (watch && available_ && watching_ && !xembedTraySignalled_) {
        watch_.start();
    } else if (!watch) {
        watch_.stop();
    }
}

bool PMKTrayAvailability::start() {
    if (!watching_) {
        watching_ = true;
        watchDesktop();
    }
    available_ = probe_();
    if (!available_) {
        poll_.start();
    } else if (watchXEmbedTray_ && !xembedTraySignalled_) {
        watch_.start();
    }
    return available_;
}

void PMKTrayAvailability::recheck() {
    const bool available = probe_();
    if (available) {
        poll_.stop();
        if (watchXEmbedTray_ && !xembedTraySignalled_ && !watch_.isActive()) {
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

void PMKTrayAvailability::trayWindowChanged() {
    recheck();
}

void PMKTrayAvailability::watchDesktop() {
    // On X11, Qt follows the tray's window itself (it is told when that window is destroyed and when a
    // tray announces itself) and says so on its native interface, a QObject without public header.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): QPlatformNativeInterface is a QObject.
        auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
        xembedTraySignalled_ = native != nullptr && connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)),
                                                            this, SLOT(trayWindowChanged()));
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &PMKTrayAvailability::recheck);
    }
}
