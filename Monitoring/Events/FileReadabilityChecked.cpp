#include "FileReadabilityChecked.h"

#include "Monitoring/Events/UserInfoReader.h"

namespace Monitoring {

FileReadabilityChecked::FileReadabilityChecked(FileID fileID, QString unreadableReason)
    : fileID_(std::move(fileID)), unreadableReason_(std::move(unreadableReason)) {}

FileReadabilityChecked FileReadabilityChecked::fromUserInfo(const QVariantMap& userInfo) {
    const UserInfoReader reader(userInfo, eventName);
    return FileReadabilityChecked(reader.fileID(UserInfoKey::fileID),
                                  userInfo.value(UserInfoKey::unreadableReason).toString());
}

QVariantMap FileReadabilityChecked::userInfo() const {
    return {{UserInfoKey::fileID, fileID_.identifier()}, {UserInfoKey::unreadableReason, unreadableReason_}};
}

bool FileReadabilityChecked::operator==(const FileReadabilityChecked& other) const {
    return fileID_ == other.fileID_ && unreadableReason_ == other.unreadableReason_;
}

} // namespace Monitoring
