#pragma once

#include <QCoreApplication>
#include <QThread>

namespace Dispatch {

// True on the thread that runs the application's event loop, and anywhere while there is no application
// object yet (start-up, and the tests that need none). Checked by Q_ASSERT at the entry points of the
// classes that say "Main thread only".
inline bool isMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application == nullptr || QThread::currentThread() == application->thread();
}

} // namespace Dispatch
