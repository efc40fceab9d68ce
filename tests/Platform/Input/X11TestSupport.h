#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Makes the Qt core application that socket notifiers and timers need, once per test program.
inline void ensureCoreApplication() {
    static int argc = 1;
    static char name[] = "penmark-test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QCoreApplication(argc, argv);
    }
}

// Runs the Qt event loop until the condition holds or the time is up; answers the condition.
inline bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Runs the Qt event loop for a while (to show that nothing more arrives).
inline void processEventsFor(int milliseconds) {
    processEventsUntil([] { return false; }, milliseconds);
}
