#include "AccessingURLFailed.h"

#include "Monitoring/Events/UserInfoReader.h"

namespace Monitoring {

AccessingURLFailed AccessingURLFailed::fromUserInfo(const QVariantMap& userInfo) {
    return AccessingURLFailed(UserInfoReader(userInfo, eventName).url(UserInfoKey::url));
}

} // namespace Monitoring
