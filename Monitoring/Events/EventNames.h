#pragma once

#include <QString>

namespace Monitoring {

// Notification names of the domain events.
// Any thread (constants).
namespace EventName {
inline const QString fileMonitorAdded = QStringLiteral("File Monitor Added");
inline const QString fileMonitorRemoved = QStringLiteral("File Monitor Removed");
inline const QString fileMonitorStopped = QStringLiteral("File Monitor Stopped");
inline const QString fileMonitorResumed = QStringLiteral("File Monitor Resumed");
inline const QString fileMonitorMissing = QStringLiteral("File Monitor Missing");
inline const QString fileMonitorBookmarkUpdated = QStringLiteral("File Monitor Bookmark Updated");
inline const QString fileMonitorMovedToGroup = QStringLiteral("File Monitor Moved To Group");
inline const QString fileMonitorDetachedFromGroup = QStringLiteral("File Monitor Removed From Group");
inline const QString fileContentsChanged = QStringLiteral("File Contents Changed");
inline const QString wordCountChanged = QStringLiteral("Word Count Changed");
inline const QString fileReadabilityChecked = QStringLiteral("File Readability Checked");
inline const QString groupAdded = QStringLiteral("Group Added");
inline const QString groupRemoved = QStringLiteral("Group Removed");
inline const QString accessingURLFailed = QStringLiteral("Accessing URL Failed");
} // namespace EventName

// Keys of the events' user info.
namespace UserInfoKey {
inline const QString fileID = QStringLiteral("file_id");
inline const QString groupID = QStringLiteral("group_id");
inline const QString oldCount = QStringLiteral("old_count");
inline const QString newCount = QStringLiteral("new_count");
inline const QString url = QStringLiteral("url");
inline const QString unreadableReason = QStringLiteral("unreadable_reason");
inline const QString unreadableDetail = QStringLiteral("unreadable_detail");
} // namespace UserInfoKey

} // namespace Monitoring
