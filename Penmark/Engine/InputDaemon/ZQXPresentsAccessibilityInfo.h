#pragma once

#include <QString>

// The information window that explains why typing cannot be observed and what the user can do.
// Shared: held by the input daemon's permission observer and by the tray, which shows it on demand.
// Main thread only.
class ZQXPresentsAccessibilityInfo {
public:
    virtual ~ZQXPresentsAccessibilityInfo() = default;
    // Shows the window in front of all others with the reason, and activates the program.
    virtual void presentInFront(const QString& reason) = 0;
};
