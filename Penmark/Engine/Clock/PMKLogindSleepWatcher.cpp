#include "PMKLogindSleepWatcher.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <spdlog/spdlog.h>

namespace {

// Whether a system bus can be there at all: asking Qt for it otherwise still starts its bus thread.
bool systemBusMayExist() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")) {
        return true;
    }
    return QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket")) ||
           QFileInfo::exists(QStringLiteral("/var/run/dbus/system_bus_socket"));
}

} // namespace

PMKLogindSleepWatcher::PMKLogindSleepWatcher(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    if (!systemBusMayExist()) {
        spdlog::info("no system bus: sleep and wake are noticed from jumps of the wall clock only");
        return;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        spdlog::info("no system bus: sleep and wake are noticed from jumps of the wall clock only");
        return;
    }
    // Naming the service makes the bus deliver only signals sent by logind itself.
    listening_ =
        bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                    SLOT(prepareForSleep(bool)));
    if (!listening_) {
        spdlog::info("cannot listen to logind: sleep and wake are noticed from jumps of the wall clock only");
    }
}

void PMKLogindSleepWatcher::prepareForSleep(bool goingToSleep) {
    if (handler_) {
        handler_(goingToSleep);
    }
}
