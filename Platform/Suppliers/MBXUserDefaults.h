#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <memory>

// Hands out the standard user defaults (the settings file of the user's config folder); tests replace them.
// Any thread; the slot is swapped under a lock.
class MBXUserDefaults {
public:
    explicit MBXUserDefaults(std::shared_ptr<UserDefaults> userDefaults);

    static std::shared_ptr<MBXUserDefaults> sharedInstance();
    static std::shared_ptr<UserDefaults> standardUserDefaults() { return sharedInstance()->userDefaults(); }
    // Replaces the standard user defaults; nullptr brings back the standard file at the next request.
    static void setStandardUserDefaults(std::shared_ptr<UserDefaults> userDefaults);

    std::shared_ptr<UserDefaults> userDefaults() const { return userDefaults_; }

private:
    std::shared_ptr<UserDefaults> userDefaults_;
};
