#pragma once

#include "Monitoring/MonitoringExport.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

namespace Monitoring {

class DomainEventPublisher;

// Keeps a subscriber's block registered; destroying the subscription (or resetting it) removes the block
// from its publisher's notification centre, also in the middle of a delivery.
class MONITORING_EXPORT DomainEventSubscription {
public:
    DomainEventSubscription() = default;
    DomainEventSubscription(NotificationToken observer, std::shared_ptr<DomainEventPublisher> eventPublisher);

    DomainEventSubscription(DomainEventSubscription&&) noexcept = default;
    DomainEventSubscription& operator=(DomainEventSubscription&&) noexcept = default;
    ~DomainEventSubscription();

    void reset();
    bool isActive() const { return observer_.isActive(); }
    const std::shared_ptr<DomainEventPublisher>& eventPublisher() const { return eventPublisher_; }

private:
    NotificationToken observer_;
    std::shared_ptr<DomainEventPublisher> eventPublisher_;
};

} // namespace Monitoring
