#pragma once

// The tray item with everything it opens, as the start-up installs it. Main thread only.
class PMKInstallsStatusItem {
public:
    virtual ~PMKInstallsStatusItem() = default;
    // Puts the item into the tray.
    virtual void presentStatusBarItem() = 0;
    // Takes the item out of the tray.
    virtual void removeFromStatusBar() = 0;
    // Shows today's digest (brought forward when it is open already) and the program's open windows.
    virtual void showDigest() = 0;
};
