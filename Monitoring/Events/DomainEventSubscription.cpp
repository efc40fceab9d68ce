#include "DomainEventSubscription.h"

#include "Monitoring/Events/DomainEventPublisher.h"

namespace Monitoring {

DomainEventSubscription::DomainEventSubscription(NotificationToken observer,
                                                 std::shared_ptr<DomainEventPublisher> eventPublisher)
    : observer_(std::move(observer)), eventPublisher_(std::move(eventPublisher)) {}

DomainEventSubscription::~DomainEventSubscription() {
    reset();
}

void DomainEventSubscription::reset() {
    observer_.reset();
    eventPublisher_.reset();
}

} // namespace Monitoring
