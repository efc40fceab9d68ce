#pragma once

// Tells whether the program may observe the input sent to other applications.
// Main thread only.
class PMKProvidesAccessibilityPrivilegeInformation {
public:
    virtual ~PMKProvidesAccessibilityPrivilegeInformation() = default;
    virtual bool hasAccessibilityPrivileges() const = 0;
};
