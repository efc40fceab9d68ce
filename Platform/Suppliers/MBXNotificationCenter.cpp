#include "MBXNotificationCenter.h"

#include <mutex>

namespace {

std::mutex centerMutex;
std::shared_ptr<NotificationCenter> center;

} // namespace

std::shared_ptr<NotificationCenter> MBXNotificationCenter::defaultCenter() {
    const std::lock_guard lock(centerMutex);
    if (!center) {
        center = NotificationCenter::create();
    }
    return center;
}

void MBXNotificationCenter::setDefaultCenter(std::shared_ptr<NotificationCenter> replacement) {
    const std::lock_guard lock(centerMutex);
    center = std::move(replacement);
}
