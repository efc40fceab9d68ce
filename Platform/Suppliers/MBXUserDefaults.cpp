#include "MBXUserDefaults.h"

#include <mutex>

namespace {

std::mutex defaultsMutex;
std::shared_ptr<MBXUserDefaults> instance;

} // namespace

MBXUserDefaults::MBXUserDefaults(std::shared_ptr<UserDefaults> userDefaults)
    : userDefaults_(std::move(userDefaults)) {}

std::shared_ptr<MBXUserDefaults> MBXUserDefaults::sharedInstance() {
    const std::lock_guard lock(defaultsMutex);
    if (!instance) {
        instance = std::make_shared<MBXUserDefaults>(std::make_shared<UserDefaults>());
    }
    return instance;
}

void MBXUserDefaults::setStandardUserDefaults(std::shared_ptr<UserDefaults> userDefaults) {
    const std::lock_guard lock(defaultsMutex);
    instance = userDefaults ? std::make_shared<MBXUserDefaults>(std::move(userDefaults)) : nullptr;
}
