#include "MainExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <spdlog/spdlog.h>

namespace Dispatch {

void MainExecutor::post(Task task) {
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        spdlog::warn("a task for the main queue was dropped: there is no application object");
        return;
    }
    QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

} // namespace Dispatch
