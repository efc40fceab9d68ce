#include "Platform/Input/X11AccessibilityTrust.h"

#include "Platform/Input/X11IOErrors.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <cstdlib>
#include <spdlog/spdlog.h>
#include <xcb/xcb.h>

namespace {

void ignoreLostProbe(Display*, void*) {}

enum class ServerProbe { Usable, Unreachable, NoXInput2 };

// Opens a short-lived connection to ask for XInput 2.0 or later.
ServerProbe probeServer(const QByteArray& displayName) {
    installSurvivableX11IOErrors();
    Display* display = XOpenDisplay(displayName.constData());
    if (display == nullptr) {
        return ServerProbe::Unreachable;
    }
    XSetIOErrorExitHandler(display, &ignoreLostProbe, nullptr);
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    const bool usable = XQueryExtension(display, "XInputExtension", &opcode, &event, &error) &&
                        XIQueryVersion(display, &major, &minor) == Success && major >= 2;
    XCloseDisplay(display);
    return usable ? ServerProbe::Usable : ServerProbe::NoXInput2;
}

} // namespace

X11AccessibilityTrust::Options X11AccessibilityTrust::Options::fromEnvironment() {
    Options options;
    options.displayName = qEnvironmentVariable("DISPLAY");
    options.waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                             qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    return options;
}

X11AccessibilityTrust::X11AccessibilityTrust(Options options) : options_(std::move(options)) {
    retryTimer_.setInterval(options_.retryInterval);
    QObject::connect(&retryTimer_, &QTimer::timeout, &context_, [this] { retry(); });
    if (!connectToServer()) {
        retryTimer_.start();
    }
}

X11AccessibilityTrust::~X11AccessibilityTrust() = default;

bool X11AccessibilityTrust::isProcessTrusted(bool) {
    // No X desktop can prompt for this permission; the information window explains it instead.
    if (!connection_.isOpen() && connectToServer()) {
        retryTimer_.stop();
    }
    return connection_.isOpen();
}

QString X11AccessibilityTrust::untrustedReason() const {
    return connection_.isOpen() ? QString() : reason_;
}

InputObservation X11AccessibilityTrust::addChangeObserver(ChangeHandler handler) {
    const std::uint64_t id = nextId_++;
    observers_.emplace(id, std::move(handler));
    return lifetime_.observe([this, id] { removeObserver(id); });
}

void X11AccessibilityTrust::removeObserver(std::uint64_t id) {
    observers_.erase(id);
}

bool X11AccessibilityTrust::connectToServer() {
    if (options_.displayName.isEmpty()) {
        reason_ = options_.waylandSession
                      ? tr("This is a Wayland session without an X server. Penmark counts typing through "
                           "X11 only: choose an X11 (Xorg) session at the login screen to count your words.")
                      : tr("No X display is set, so Penmark cannot observe typing. Start Penmark from an X11 "
                           "desktop session.");
        return false;
    }
    const QByteArray name = options_.displayName.toLocal8Bit();
    // The watching connection opens first, so the probe's short connection never is the server's last.
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const ServerProbe probe =
        xcb_connection_has_error(connection) != 0 ? ServerProbe::Unreachable : probeServer(name);
    if (probe != ServerProbe::Usable) {
        xcb_disconnect(connection);
    }
    switch (probe) {
    case ServerProbe::Unreachable:
        reason_ =
            options_.waylandSession
                ? tr("This is a Wayland session and its X server (%1) cannot be reached. Penmark counts "
                     "typing through X11 only: choose an X11 (Xorg) session at the login screen.")
                      .arg(options_.displayName)
                : tr("Penmark cannot reach the X server of display %1, so it cannot observe typing. "
                     "Counting starts by itself when the display is back.")
                      .arg(options_.displayName);
        return false;
    case ServerProbe::NoXInput2:
        reason_ = tr("The X server of display %1 has no XInput 2 extension, which Penmark needs to observe "
                     "typing.")
                      .arg(options_.displayName);
        return false;
    case ServerProbe::Usable:
        break;
    }
    connection_.adopt(connection, &context_, [this] { watchConnection(); });
    reason_.clear();
    return true;
}

void X11AccessibilityTrust::watchConnection() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        std::free(event);
    }
    if (xcb_connection_has_error(connection_.get()) == 0) {
        return;
    }
    spdlog::warn("input: the X server went away; typing is not observed until it returns");
    connection_.close();
    reason_ = tr("The X server of display %1 went away. Counting starts again by itself when it is back.")
                  .arg(options_.displayName);
    retryTimer_.start();
    notifyChange();
}

void X11AccessibilityTrust::retry() {
    if (connection_.isOpen() || !connectToServer()) {
        return;
    }
    spdlog::info("input: the X server is reachable again");
    retryTimer_.stop();
    notifyChange();
}

void X11AccessibilityTrust::notifyChange() {
    const auto observers = observers_; // handlers may add or remove observers
    for (const auto& [id, handler] : observers) {
        if (observers_.contains(id)) {
            handler();
        }
    }
}
