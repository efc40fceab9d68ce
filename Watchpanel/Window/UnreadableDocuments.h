#pragma once

#include "Monitoring/Events/DomainEventSubscription.h"

#include <QHash>
#include <QString>

namespace Monitoring {
class DomainEventPublisher;
}

namespace Watchpanel {

// The documents found unreadable since the start, each with its reason, kept from the first refresh on
// whether or not the window was open then, so that the window marks a document whenever it lists it. A
// document is logged once when it becomes unreadable (or its reason changes) and once when it can be read
// again, not at every refresh. A removed document is forgotten.
// Main thread only (the events arrive there). The publisher must outlive it; the composition root keeps it
// for the life of the process.
class UnreadableDocuments {
public:
    explicit UnreadableDocuments(Monitoring::DomainEventPublisher& publisher);
    ~UnreadableDocuments();
    UnreadableDocuments(const UnreadableDocuments&) = delete;
    UnreadableDocuments& operator=(const UnreadableDocuments&) = delete;

    // The reason of each document last found unreadable, by file identifier.
    const QHash<QString, QString>& reasons() const { return reasons_; }

private:
    QHash<QString, QString> reasons_;
    Monitoring::DomainEventSubscription readabilityObserver_;
    Monitoring::DomainEventSubscription removalObserver_;
};

} // namespace Watchpanel
