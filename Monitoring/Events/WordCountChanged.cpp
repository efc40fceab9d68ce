#include "WordCountChanged.h"

#include "Monitoring/Events/UserInfoReader.h"

namespace Monitoring {

WordCountChanged::WordCountChanged(FileID fileID, std::uint64_t from, std::uint64_t to)
    : fileID_(std::move(fileID)), oldCount_(from), newCount_(to) {}

WordCountChanged WordCountChanged::fromUserInfo(const QVariantMap& userInfo) {
    const UserInfoReader reader(userInfo, eventName);
    return WordCountChanged(reader.fileID(UserInfoKey::fileID), reader.count(UserInfoKey::oldCount),
                            reader.count(UserInfoKey::newCount));
}

QVariantMap WordCountChanged::userInfo() const {
    return {{UserInfoKey::fileID, fileID_.identifier()},
            {UserInfoKey::oldCount, QVariant::fromValue<qulonglong>(oldCount_)},
            {UserInfoKey::newCount, QVariant::fromValue<qulonglong>(newCount_)}};
}

bool WordCountChanged::operator==(const WordCountChanged& other) const {
    return fileID_ == other.fileID_ && oldCount_ == other.oldCount_ && newCount_ == other.newCount_;
}

} // namespace Monitoring
