#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/MonitoringExport.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Shared/Dispatch/Executor.h"

#include <functional>
#include <memory>

namespace Monitoring {

// Posts domain events to a notification centre, always later and always on the main queue, and lets
// subscribers receive them as typed events.
//
// The shared publisher may be read, made and replaced from any thread; a publisher that was taken from it
// keeps working after it was replaced.
// Shared: the composition root, the use cases, the file monitors and every subscription hold it.
class MONITORING_EXPORT DomainEventPublisher : public std::enable_shared_from_this<DomainEventPublisher> {
public:
    // The shared publisher; made over the library's default centre and the Qt main loop when there is none.
    static std::shared_ptr<DomainEventPublisher> sharedInstance();
    static void resetSharedInstance();
    static void setSharedInstance(std::shared_ptr<DomainEventPublisher> publisher);
    // The library's one notification centre for domain events.
    static std::shared_ptr<NotificationCenter> defaultNotificationCenter();

    DomainEventPublisher(std::shared_ptr<NotificationCenter> notificationCenter,
                         std::shared_ptr<Dispatch::Executor> mainQueue);
    virtual ~DomainEventPublisher();

    const std::shared_ptr<NotificationCenter>& notificationCenter() const { return notificationCenter_; }
    const std::shared_ptr<Dispatch::Executor>& mainQueue() const { return mainQueue_; }

    // Builds the notification now and posts it from a main-queue task of its own.
    virtual void publish(const DomainEvent& event);
    // Posts, from one main-queue task, every event the queue holds when that task runs, in order.
    virtual void publishQueue(const DomainEventQueue& queue);

    // Calls the block with each event of the type, on the main queue (where posts happen).
    template <class Event>
    [[nodiscard]] DomainEventSubscription subscribe(std::function<void(const Event&)> block) {
        return subscribeNotifications(Event::eventName,
                                      [block = std::move(block)](const Notification& posted) {
                                          block(Event::fromUserInfo(posted.userInfo));
                                      });
    }

    // Calls the block with each event of the type, from a task on the given queue; a task still waiting
    // when the subscription ends does not call it.
    template <class Event>
    [[nodiscard]] DomainEventSubscription subscribe(std::shared_ptr<Dispatch::Executor> queue,
                                                    std::function<void(const Event&)> block) {
        auto active = std::make_shared<std::atomic<bool>>(true);
        return subscribeNotifications(
            Event::eventName,
            [queue = std::move(queue), block = std::move(block), active](const Notification& posted) {
                auto event = Event::fromUserInfo(posted.userInfo);
                queue->post([block, event, active] {
                    if (active->load()) {
                        block(event);
                    }
                });
            },
            active);
    }

private:
    DomainEventSubscription subscribeNotifications(const QString& name, NotificationCenter::Handler handler,
                                                   DomainEventSubscription::ActiveFlag active = nullptr);

    std::shared_ptr<NotificationCenter> notificationCenter_;
    std::shared_ptr<Dispatch::Executor> mainQueue_;
};

} // namespace Monitoring
