#pragma once

#include <QString>

// Addresses fixed when Penmark is built, used where the information list lacks its own.
// Any thread.
class PMKBuildDefaults {
public:
    // Receives the log files when the information list has no "SupportEmail".
    static QString supportEmail();
    // Opened from the About window when the information list has no "SupportURL".
    static QString supportURL();
};
