#include "Watchpanel/Bootstrap/UserDefaultsRegistry.h"

#include "Platform/Defaults/UserDefaults.h"

namespace Watchpanel {

namespace {

std::mutex sharedMutex;
std::shared_ptr<UserDefaultsRegistry> sharedRegistry;

} // namespace

UserDefaultsRegistry::UserDefaultsRegistry(std::shared_ptr<UserDefaults> userDefaults)
    : userDefaults_(std::move(userDefaults)) {}

UserDefaultsRegistry::UserDefaultsRegistry() : userDefaults_(std::make_shared<UserDefaults>()) {}

void UserDefaultsRegistry::setSharedInstance(std::shared_ptr<UserDefaultsRegistry> registry) {
    const std::lock_guard lock(sharedMutex);
    sharedRegistry = std::move(registry);
}

void UserDefaultsRegistry::resetSharedInstance() {
    setSharedInstance(nullptr);
}

std::shared_ptr<UserDefaults> UserDefaultsRegistry::standardUserDefaults() {
    const std::lock_guard lock(sharedMutex);
    if (!sharedRegistry) {
        sharedRegistry = std::make_shared<UserDefaultsRegistry>();
    }
    return sharedRegistry->userDefaults();
}

} // namespace Watchpanel
