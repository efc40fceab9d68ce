#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Whether the desktop has a system tray for the status item, and when that changes. Qt has no signal
// for a tray that comes or goes: while there is none, the probe is asked again at a slow pace. While
// there is one, a StatusNotifierItem host (whose probe is a D-Bus call) is asked again only when the
// StatusNotifierWatcher comes to or leaves the session bus; an XEmbed tray, whose probe asks Qt for
// the tray's window (known to it without a round trip, and dropped when that window is destroyed), is
// asked again at the same slow pace when watchXEmbedTray is set, so that a tray that goes away is
// noticed within one interval. Main thread only.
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
    bool isWatchingTray() const { return watch_.isActive(); }
    // Asks the probe again and reports a change.
    void recheck();

private:
    void watchDesktop();

    Probe probe_;
    std::function<void(bool)> availabilityChanged_;
    QTimer poll_;
    QTimer watch_;
    bool watchXEmbedTray_ = false;
    bool available_ = false;
    bool watching_ = false;
};
