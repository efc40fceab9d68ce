#pragma once

#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

// Hands out the process's default notification centre; tests replace it. Any thread; the slot is
// swapped under a lock.
class MBXNotificationCenter {
public:
    static std::shared_ptr<NotificationCenter> defaultCenter();
    // Replaces the default centre; nullptr brings back a fresh standard one at the next request.
    static void setDefaultCenter(std::shared_ptr<NotificationCenter> replacement);
};
