#include "DomainEventSubscription.h"

#include "Monitoring/Events/DomainEventPublisher.h"

namespace Monitoring {

DomainEventSubscription::DomainEventSubscription(NotificationToken observer,
                                                 std::shared_ptr<DomainEventPublisher> eventPublisher,
                                                 ActiveFlag active)
    : observer_(std::move(observer)), eventPublisher_(std::move(eventPublisher)), active_(std::move(active)) {
}

DomainEventSubscription& DomainEventSubscription::operator=(DomainEventSubscription&& other) noexcept {
    if (this != &other) {
        reset();
        observer_ = std::move(other.observer_);
        eventPublisher_ = std::move(other.eventPublisher_);
        active_ = std::move(other.active_);
    }
    return *this;
}

DomainEventSubscription::~DomainEventSubscription() {
    reset();
}

void DomainEventSubscription::reset() {
    if (active_) {
        active_->store(false);
        active_.reset();
    }
    observer_.reset();
    eventPublisher_.reset();
}

} // namespace Monitoring
