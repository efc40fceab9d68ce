#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/File/FileID.h"

namespace Monitoring {

// A file was read for its count: it was readable (an empty reason), or it could not be read, for the
// reason given. Queued at every count, so that a file that can be read again loses its mark even when
// its count did not change. The detail says exactly what went wrong, for the log.
// Any thread (a value).
class MONITORING_EXPORT FileReadabilityChecked final : public DomainEvent {
public:
    static inline const QString& eventName = EventName::fileReadabilityChecked;

    FileReadabilityChecked(FileID fileID, QString unreadableReason, QString unreadableDetail = {});
    static FileReadabilityChecked fromUserInfo(const QVariantMap& userInfo);

    const FileID& fileID() const { return fileID_; }
    const QString& unreadableReason() const { return unreadableReason_; }
    const QString& unreadableDetail() const { return unreadableDetail_; }
    QString name() const override { return eventName; }
    QVariantMap userInfo() const override;
    bool operator==(const FileReadabilityChecked& other) const;

private:
    FileID fileID_;
    QString unreadableReason_;
    QString unreadableDetail_;
};

} // namespace Monitoring
