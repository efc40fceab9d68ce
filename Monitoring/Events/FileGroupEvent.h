#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/Events/UserInfoReader.h"
#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"

namespace Monitoring {

// An event about a file and a group ("file_id", "group_id"): the file joined or left the group.
// Any thread (a value).
template <const QString& Name> class FileGroupEvent final : public DomainEvent {
public:
    static inline const QString& eventName = Name;

    FileGroupEvent(FileID fileID, GroupID groupID)
        : fileID_(std::move(fileID)), groupID_(std::move(groupID)) {}
    static FileGroupEvent fromUserInfo(const QVariantMap& userInfo) {
        const UserInfoReader reader(userInfo, Name);
        return FileGroupEvent(reader.fileID(UserInfoKey::fileID), reader.groupID(UserInfoKey::groupID));
    }

    const FileID& fileID() const { return fileID_; }
    const GroupID& groupID() const { return groupID_; }
    QString name() const override { return Name; }
    QVariantMap userInfo() const override {
        return {{UserInfoKey::fileID, fileID_.identifier()}, {UserInfoKey::groupID, groupID_.identifier()}};
    }
    bool operator==(const FileGroupEvent& other) const {
        return fileID_ == other.fileID_ && groupID_ == other.groupID_;
    }

private:
    FileID fileID_;
    GroupID groupID_;
};

using FileMonitorMovedToGroup = FileGroupEvent<EventName::fileMonitorMovedToGroup>;
// Posted as "File Monitor Removed From Group"; the group is the one the file left.
using FileMonitorDetachedFromGroup = FileGroupEvent<EventName::fileMonitorDetachedFromGroup>;

} // namespace Monitoring
