#pragma once

// Puts the panels (the digest and the questions shown in its place) into the accessibility tree.
// Qt leaves popup windows out of the application's children, so a screen reader would never find a
// panel shown as a popup: the application's accessible object here counts the visible panels among its
// windows, and a panel is a window named by its title. Main thread only.
class PMKPanelAccessibility {
public:
    // Idempotent; takes effect for the application's accessible object only when installed before
    // anything asked for it, so the program installs it before its application exists.
    static void install();
};
