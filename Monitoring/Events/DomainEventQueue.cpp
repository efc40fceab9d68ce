#include "DomainEventQueue.h"

#include "Monitoring/Events/DomainEventPublisher.h"

#include <mutex>

namespace Monitoring {

struct DomainEventQueue::Storage {
    mutable std::mutex mutex;
    std::vector<Notification> events;
};

DomainEventQueue::DomainEventQueue() : storage_(std::make_shared<Storage>()) {}

void DomainEventQueue::enqueue(const DomainEvent& event) {
    auto built = notification(event);
    std::lock_guard lock(storage_->mutex);
    storage_->events.push_back(std::move(built));
}

void DomainEventQueue::publish(DomainEventPublisher& publisher) const {
    publisher.publishQueue(*this);
}

std::vector<Notification> DomainEventQueue::notifications() const {
    std::lock_guard lock(storage_->mutex);
    return storage_->events;
}

} // namespace Monitoring
