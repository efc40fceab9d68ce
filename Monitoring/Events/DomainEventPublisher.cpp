#include "DomainEventPublisher.h"

#include "Shared/Dispatch/MainExecutor.h"

#include <mutex>

namespace Monitoring {

namespace {

std::mutex sharedMutex;
std::shared_ptr<DomainEventPublisher> sharedPublisher;

} // namespace

std::shared_ptr<DomainEventPublisher> DomainEventPublisher::sharedInstance() {
    std::lock_guard lock(sharedMutex);
    if (!sharedPublisher) {
        sharedPublisher = std::make_shared<DomainEventPublisher>(defaultNotificationCenter(),
                                                                 std::make_shared<Dispatch::MainExecutor>());
    }
    return sharedPublisher;
}

void DomainEventPublisher::resetSharedInstance() {
    std::shared_ptr<DomainEventPublisher> previous;
    std::lock_guard lock(sharedMutex);
    previous.swap(sharedPublisher);
}

void DomainEventPublisher::setSharedInstance(std::shared_ptr<DomainEventPublisher> publisher) {
    std::lock_guard lock(sharedMutex);
    sharedPublisher.swap(publisher);
}

std::shared_ptr<NotificationCenter> DomainEventPublisher::defaultNotificationCenter() {
    static const std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    return center;
}

DomainEventPublisher::DomainEventPublisher(std::shared_ptr<NotificationCenter> notificationCenter,
                                           std::shared_ptr<Dispatch::Executor> mainQueue)
    : notificationCenter_(std::move(notificationCenter)), mainQueue_(std::move(mainQueue)) {}

DomainEventPublisher::~DomainEventPublisher() = default;

void DomainEventPublisher::publish(const DomainEvent& event) {
    mainQueue_->post([center = notificationCenter_, posted = notification(event)] { center->post(posted); });
}

void DomainEventPublisher::publishQueue(const DomainEventQueue& queue) {
    mainQueue_->post([center = notificationCenter_, queue] {
        for (const auto& posted : queue.notifications()) {
            center->post(posted);
        }
    });
}

DomainEventSubscription
DomainEventPublisher::subscribeNotifications(const QString& name, NotificationCenter::Handler handler,
                                             DomainEventSubscription::ActiveFlag active) {
    auto observer = notificationCenter_->addObserver(name, nullptr, std::move(handler));
    return DomainEventSubscription(std::move(observer), weak_from_this().lock(), std::move(active));
}

} // namespace Monitoring
