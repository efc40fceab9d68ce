#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"
#include "Monitoring/MonitoringExport.h"

#include <QUrl>
#include <QVariantMap>
#include <cstdint>

namespace Monitoring {

// Reads the values of an event's user info. A missing key, a value of another kind or an identifier that
// is no UUID is a programming fault: the program stops, naming the event and the key.
// Any thread.
class MONITORING_EXPORT UserInfoReader {
public:
    UserInfoReader(const QVariantMap& userInfo, const QString& eventName);

    FileID fileID(const QString& key) const;
    GroupID groupID(const QString& key) const;
    std::uint64_t count(const QString& key) const;
    QUrl url(const QString& key) const;

private:
    QString text(const QString& key) const;
    QVariant value(const QString& key) const;
    [[noreturn]] void fault(const QString& key, const char* problem) const;

    const QVariantMap& userInfo_;
    QString eventName_;
};

} // namespace Monitoring
