#pragma once

#include "Monitoring/MonitoringExport.h"
#include "Platform/Notifications/Notification.h"

#include <QString>
#include <QVariantMap>

namespace Monitoring {

// Something that happened to a monitored file or group, told to the rest of the system as a named
// notification. Every event type also has a static eventName and a static fromUserInfo(QVariantMap) that
// rebuilds it (a malformed payload stops the program).
// Any thread (events are values); their notifications are posted on the main queue.
class MONITORING_EXPORT DomainEvent {
public:
    virtual ~DomainEvent();
    virtual QString name() const = 0;
    virtual QVariantMap userInfo() const = 0;

protected:
    DomainEvent() = default;
    DomainEvent(const DomainEvent&) = default;
    DomainEvent& operator=(const DomainEvent&) = default;
};

// The event as a notification: its name, no sender, its user info.
MONITORING_EXPORT Notification notification(const DomainEvent& event);

} // namespace Monitoring
