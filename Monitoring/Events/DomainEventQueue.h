#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/MonitoringExport.h"

#include <memory>
#include <vector>

namespace Monitoring {

class DomainEventPublisher;

// The events of one unit of work, collected while it runs and published together when it has ended.
// Copies share one list, so a copy handed to the publisher sees the events enqueued until it is posted.
// The queue is never emptied: publishing it twice posts its events twice.
// Any thread; the list its copies share is guarded by a lock (filled on the store thread, read on the main
// queue).
class MONITORING_EXPORT DomainEventQueue {
public:
    DomainEventQueue();

    // Builds the event's notification now and appends it.
    void enqueue(const DomainEvent& event);
    void publish(DomainEventPublisher& publisher) const;

    // The notifications enqueued so far, in order.
    std::vector<Notification> notifications() const;

private:
    struct Storage;
    std::shared_ptr<Storage> storage_;
};

} // namespace Monitoring
