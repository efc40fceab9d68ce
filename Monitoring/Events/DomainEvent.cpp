#include "DomainEvent.h"

namespace Monitoring {

DomainEvent::~DomainEvent() = default;

Notification notification(const DomainEvent& event) {
    return Notification{event.name(), nullptr, event.userInfo()};
}

} // namespace Monitoring
