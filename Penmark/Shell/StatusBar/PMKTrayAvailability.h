#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Whether the desktop has a system tray for the status item, and when that changes. Qt has no signal
// for a tray that comes or goes: while there is none, the probe is asked again at a slow pace. While
// there is one, a StatusNotifierItem host (whose probe is a D-Bus call) is asked again only when the
// StatusNotifierWatcher comes to or leaves the session bus; an XEmbed tray, when watchXEmbedTray is
// set, is asked again when Qt's X11 platform says the tray's window changed (destroyed, or a new tray
// announced), or, on a platform that does not say so, at the same slow pace, so that a tray that goes
// away is noticed. Main thread only.
class PMKTrayAvailability final : public QObject {
    Q_OBJECT

public:
    using Probe = std::function<bool()>;
    static constexpr std::chrono::milliseconds defaultPollInterval{5000};

    // The probe is QSystemTrayIcon::isSystemTrayAvailable() when not given; the callback hears every
    // change after start().
    PMKTrayAvailability(Probe probe, std::function<void(bool available)> availabilityChanged,
                        std::chrono::milliseconds pollInterval = defaultPollInterval,
                        QObject* parent = nullptr);

    // Asks the probe and starts watching; answers whether a tray is there.
    bool start();
    bool isAvailable() const { return available_; }
    // Whether the probe is being asked again at the slow pace (only while there is no tray).
    bool isPolling() const { return poll_.isActive(); }
    // While a tray is there, asks the probe at the slow pace too: for an XEmbed tray, which can go away
    // without a word. Off by default.
    void setWatchXEmbedTray(bool watch);
    bool isWatchingTray() const {
        return watchXEmbedTray_ && available_ && (xembedTraySignalled_ || watch_.isActive());
    }
    // Asks the probe again and reports a change.
    void recheck();

private Q_SLOTS:
    void trayWindowChanged();

private:
    void watchDesktop();

    Probe probe_;
    std::function<void(bool)> availabilityChanged_;
    QTimer poll_;
    QTimer watch_;
    bool watchXEmbedTray_ = false;
    // Qt's X11 platform tells when the tray's window changes: no polling for an XEmbed tray.
    bool xembedTraySignalled_ = false;
    bool available_ = false;
    bool watching_ = false;
};
