#pragma once

#include <QString>

// The information window that explains why typing cannot be observed and what the user can do.
// Main thread only.
class ZQXPresentsAccessibilityInfo {
public:
    virtual ~ZQXPresentsAccessibilityInfo() = default;
    // Shows the window in front of all others with the reason, and activates the program.
    virtual void presentInFront(const QString& reason) = 0;
};
