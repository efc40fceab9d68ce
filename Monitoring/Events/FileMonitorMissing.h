#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/URL/MissingURLInfo.h"

namespace Monitoring {

// A monitored file could not be found.
// Any thread (a value).
class MONITORING_EXPORT FileMonitorMissing final : public DomainEvent {
public:
    static inline const QString& eventName = EventName::fileMonitorMissing;

    explicit FileMonitorMissing(MissingURLInfo missingURL) : missingURL_(std::move(missingURL)) {}
    static FileMonitorMissing fromUserInfo(const QVariantMap& userInfo);

    const MissingURLInfo& missingURL() const { return missingURL_; }
    const FileID& fileID() const { return missingURL_.fileID(); }
    QString name() const override { return eventName; }
    QVariantMap userInfo() const override;
    bool operator==(const FileMonitorMissing& other) const { return missingURL_ == other.missingURL_; }

private:
    MissingURLInfo missingURL_;
};

} // namespace Monitoring
