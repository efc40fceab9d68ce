#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/Events/UserInfoReader.h"
#include "Monitoring/File/FileID.h"

namespace Monitoring {

// An event about one file that carries only the file's identifier ("file_id").
// Any thread (a value).
template <const QString& Name> class FileEvent final : public DomainEvent {
public:
    static inline const QString& eventName = Name;

    explicit FileEvent(FileID fileID) : fileID_(std::move(fileID)) {}
    static FileEvent fromUserInfo(const QVariantMap& userInfo) {
        return FileEvent(UserInfoReader(userInfo, Name).fileID(UserInfoKey::fileID));
    }

    const FileID& fileID() const { return fileID_; }
    QString name() const override { return Name; }
    QVariantMap userInfo() const override { return {{UserInfoKey::fileID, fileID_.identifier()}}; }
    bool operator==(const FileEvent& other) const { return fileID_ == other.fileID_; }

private:
    FileID fileID_;
};

using FileMonitorAdded = FileEvent<EventName::fileMonitorAdded>;
using FileMonitorRemoved = FileEvent<EventName::fileMonitorRemoved>;
using FileMonitorStopped = FileEvent<EventName::fileMonitorStopped>;
using FileMonitorResumed = FileEvent<EventName::fileMonitorResumed>;
using FileMonitorBookmarkUpdated = FileEvent<EventName::fileMonitorBookmarkUpdated>;
using FileContentsChanged = FileEvent<EventName::fileContentsChanged>;

} // namespace Monitoring
