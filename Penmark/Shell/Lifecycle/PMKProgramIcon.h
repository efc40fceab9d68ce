#pragma once

#include <QIcon>

// The program's icon, which every window takes from the application: "org.penmark.Penmark" from the
// desktop's icon theme, else the tray's picture built into the program. Main thread only.
class PMKProgramIcon {
public:
    static constexpr const char* themeName = "org.penmark.Penmark";

    static QIcon icon();
    // Gives every window of the application the icon.
    static void applyToApplication();
};
