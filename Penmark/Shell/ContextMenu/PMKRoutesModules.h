#pragma once

// Opens the program's windows. The context menu and the digest know the router only through this.
// Main thread only.
class PMKRoutesModules {
public:
    virtual ~PMKRoutesModules() = default;
    virtual void showHistory() = 0;
    virtual void showStatistics() = 0;
    virtual void showFileMonitoring() = 0;
    virtual void showPreferences() = 0;
};
