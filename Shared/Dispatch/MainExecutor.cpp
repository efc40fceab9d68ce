#include "MainExecutor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <deque>
#include <mutex>
#include <spdlog/spdlog.h>

namespace Dispatch {

namespace {

// The tasks posted to the main queue and the object on the main thread that runs them. The tasks cross
// from the posting thread to the main thread under this lock, never inside one of Qt's events: Qt's own
// locks are invisible to the thread sanitizer, and the application object may be going away while a
// store thread posts.
struct MainQueue {
    std::mutex mutex;
    std::deque<Executor::Task> tasks;
    QObject* runner = nullptr; // lives on the main thread while the application object exists
    bool wakeUpPosted = false;
};

MainQueue& mainQueue() {
    static MainQueue queue;
    return queue;
}

const QEvent::Type wakeUp = static_cast<QEvent::Type>(QEvent::registerEventType());

// Runs the queued tasks when woken up, on the main thread, in the order they were posted.
class MainQueueRunner final : public QObject {
public:
    using QObject::QObject;

    bool event(QEvent* event) override {
        if (event->type() != wakeUp) {
            return QObject::event(event);
        }
        std::deque<Executor::Task> tasks;
        {
            std::lock_guard lock(mainQueue().mutex);
            tasks.swap(mainQueue().tasks);
            mainQueue().wakeUpPosted = false;
        }
        for (Executor::Task& task : tasks) {
            task();
        }
        return true;
    }
};

// The first thing the application object's destructor does: from now on tasks are dropped, and those
// still waiting go (outside the lock, as their captures may post again).
void stopRunning() {
    std::deque<Executor::Task> dropped;
    QObject* runner = nullptr;
    {
        std::lock_guard lock(mainQueue().mutex);
        runner = std::exchange(mainQueue().runner, nullptr);
        dropped.swap(mainQueue().tasks);
        mainQueue().wakeUpPosted = false;
    }
    delete runner;
}

// Each application object gets its runner when it is made, on the main thread.
void startRunning() {
    auto* runner = new MainQueueRunner;
    {
        std::lock_guard lock(mainQueue().mutex);
        mainQueue().runner = runner;
    }
    qAddPostRoutine(stopRunning);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startRunning)

void MainExecutor::post(Task task) {
    std::lock_guard lock(mainQueue().mutex);
    MainQueue& queue = mainQueue();
    if (queue.runner == nullptr) {
        spdlog::warn("a task for the main queue was dropped: there is no application object");
        return;
    }
    queue.tasks.push_back(std::move(task));
    if (!queue.wakeUpPosted) {
        queue.wakeUpPosted = true;
        QCoreApplication::postEvent(queue.runner, new QEvent(wakeUp));
    }
}

} // namespace Dispatch
