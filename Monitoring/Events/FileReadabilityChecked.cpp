#include "FileReadabilityChecked.h"

#include "Monitoring/Events/UserInfoReader.h"

namespace Monitoring {

FileReadabilityChecked::FileReadabilityChecked(FileID fileID, QString unreadableReason,
                                               QString unreadableDetail)
    : fileID_(std::move(fileID)), unreadableReason_(std::move(unreadableReason)),
      unreadableDetail_(std::move(unreadableDetail)) {}

FileReadabilityChecked FileReadabilityChecked::fromUserInfo(const QVariantMap& userInfo) {
    const UserInfoReader reader(userInfo, eventName);
    return FileReadabilityChecked(reader.fileID(UserInfoKey::fileID),
                                  userInfo.value(UserInfoKey::unreadableReason).toString(),
                                  userInfo.value(UserInfoKey::unreadableDetail).toString());
}

QVariantMap FileReadabilityChecked::userInfo() const {
    return {{UserInfoKey::fileID, fileID_.identifier()},
            {UserInfoKey::unreadableReason, unreadableReason_},
            {UserInfoKey::unreadableDetail, unreadableDetail_}};
}

bool FileReadabilityChecked::operator==(const FileReadabilityChecked& other) const {
    return fileID_ == other.fileID_ && unreadableReason_ == other.unreadableReason_ &&
           unreadableDetail_ == other.unreadableDetail_;
}

} // namespace Monitoring
