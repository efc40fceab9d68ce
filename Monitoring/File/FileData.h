#pragma once

#include "Monitoring/Group/GroupID.h"
#include "Monitoring/URL/Bookmark.h"

#include <optional>

namespace Monitoring {

// A stored file as plain values, with its group when it has one.
// Any thread (a value).
class MONITORING_EXPORT FileData {
public:
    FileData(FileID fileID, QString name, QString lastKnownPath, Bookmark bookmark,
             std::optional<GroupID> groupID)
        : fileID_(std::move(fileID)), name_(std::move(name)), lastKnownPath_(std::move(lastKnownPath)),
          bookmark_(std::move(bookmark)), groupID_(std::move(groupID)) {}

    const FileID& fileID() const { return fileID_; }
    const QString& name() const { return name_; }
    const QString& lastKnownPath() const { return lastKnownPath_; }
    const Bookmark& bookmark() const { return bookmark_; }
    const std::optional<GroupID>& groupID() const { return groupID_; }
    bool isGrouped() const { return groupID_.has_value(); }
    bool operator==(const FileData&) const = default;

private:
    FileID fileID_;
    QString name_;
    QString lastKnownPath_;
    Bookmark bookmark_;
    std::optional<GroupID> groupID_;
};

} // namespace Monitoring
