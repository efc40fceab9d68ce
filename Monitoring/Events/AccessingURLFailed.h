#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"

#include <QUrl>

namespace Monitoring {

// A monitored file was found but could not be opened for reading; URL is the file's path-form URL.
// Any thread (a value).
class MONITORING_EXPORT AccessingURLFailed final : public DomainEvent {
public:
    static inline const QString& eventName = EventName::accessingURLFailed;

    explicit AccessingURLFailed(QUrl url) : url_(std::move(url)) {}
    static AccessingURLFailed fromUserInfo(const QVariantMap& userInfo);

    const QUrl& URL() const { return url_; }
    QString name() const override { return eventName; }
    QVariantMap userInfo() const override { return {{UserInfoKey::url, url_}}; }
    bool operator==(const AccessingURLFailed& other) const { return url_ == other.url_; }

private:
    QUrl url_;
};

} // namespace Monitoring
