#pragma once

#include <memory>
#include <mutex>

class UserDefaults;

namespace Watchpanel {

// Hands out the settings store of the module. The shared instance is made over the standard settings
// file on first use; tests replace it. Any thread.
class UserDefaultsRegistry {
public:
    explicit UserDefaultsRegistry(std::shared_ptr<UserDefaults> userDefaults);
    // Over the standard settings file.
    UserDefaultsRegistry();

    const std::shared_ptr<UserDefaults>& userDefaults() const { return userDefaults_; }

    static void setSharedInstance(std::shared_ptr<UserDefaultsRegistry> registry);
    static void resetSharedInstance();
    // The shared instance's store.
    static std::shared_ptr<UserDefaults> standardUserDefaults();

private:
    std::shared_ptr<UserDefaults> userDefaults_;
};

} // namespace Watchpanel
