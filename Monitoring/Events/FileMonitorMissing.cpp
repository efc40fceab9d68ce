#include "FileMonitorMissing.h"

#include "Monitoring/Events/UserInfoReader.h"

namespace Monitoring {

FileMonitorMissing FileMonitorMissing::fromUserInfo(const QVariantMap& userInfo) {
    return FileMonitorMissing(
        MissingURLInfo(UserInfoReader(userInfo, eventName).fileID(UserInfoKey::fileID)));
}

QVariantMap FileMonitorMissing::userInfo() const {
    return {{UserInfoKey::fileID, fileID().identifier()}};
}

} // namespace Monitoring
