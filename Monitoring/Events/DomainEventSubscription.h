#pragma once

#include "Monitoring/MonitoringExport.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <atomic>
#include <memory>

namespace Monitoring {

class DomainEventPublisher;

// Keeps a subscriber's block registered; destroying the subscription (or resetting it) removes the block
// from its publisher's notification centre, also in the middle of a delivery, and a delivery already
// queued for a subscriber on another queue then delivers nothing (one that has begun runs to its end).
//
// Made, reset and destroyed on the main thread; the flag it shares with queued deliveries is atomic.
class MONITORING_EXPORT DomainEventSubscription {
public:
    // Cleared when the subscription ends; queued deliveries look at it before calling the block.
    using ActiveFlag = std::shared_ptr<std::atomic<bool>>;

    DomainEventSubscription() = default;
    DomainEventSubscription(NotificationToken observer, std::shared_ptr<DomainEventPublisher> eventPublisher,
                            ActiveFlag active = nullptr);

    DomainEventSubscription(DomainEventSubscription&&) noexcept = default;
    // Ends this subscription first, then takes the other's.
    DomainEventSubscription& operator=(DomainEventSubscription&& other) noexcept;
    ~DomainEventSubscription();

    void reset();
    bool isActive() const { return observer_.isActive(); }
    const std::shared_ptr<DomainEventPublisher>& eventPublisher() const { return eventPublisher_; }

private:
    NotificationToken observer_;
    std::shared_ptr<DomainEventPublisher> eventPublisher_;
    ActiveFlag active_;
};

} // namespace Monitoring
