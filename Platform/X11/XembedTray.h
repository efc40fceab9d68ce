#pragma once

// Whether an XEmbed system tray is there on the X display Qt shows the program's windows on: the
// manager selection of the default screen ("_NET_SYSTEM_TRAY_S<n>") has an owner. Asked without Qt's
// own tray classes, which choose once per process between a StatusNotifierItem and an XEmbed icon at
// their first use. False on any other platform. Main thread only.
class XembedTray {
public:
    static bool isThere();
};
