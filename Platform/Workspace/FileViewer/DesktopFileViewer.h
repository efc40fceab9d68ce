#pragma once

#include "Platform/Workspace/FileViewer/FileViewer.h"

// Selects the file in the file manager through org.freedesktop.FileManager1 on the session bus; where
// no file manager answers there, opens the file's folder with xdg-open, whose exit status tells whether
// anything showed it (without xdg-open, through Qt's own opener, which tells only whether it started).
// Main thread only.
class DesktopFileViewer : public FileViewer {
public:
    bool revealFile(const QString& path, NotShown notShown) override;

    // Opens the folder in whatever opens folders here; false when nothing could be asked.
    static bool openFolder(const QString& folder, NotShown notShown);
};
