#include "PMKLogindSleepWatcher.h"

#include <QDBusConnection>
#include <spdlog/spdlog.h>

PMKLogindSleepWatcher::PMKLogindSleepWatcher(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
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
