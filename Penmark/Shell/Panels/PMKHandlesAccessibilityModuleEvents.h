#pragma once

// Hears the accessibility panel's button. Main thread only.
class PMKHandlesAccessibilityModuleEvents {
public:
    virtual ~PMKHandlesAccessibilityModuleEvents() = default;
    virtual void openSystemPreferences() = 0;
};
