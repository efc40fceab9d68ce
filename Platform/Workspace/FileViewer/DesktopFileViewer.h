#pragma once

#include "Platform/Workspace/FileViewer/FileViewer.h"

// Selects the file in the file manager through org.freedesktop.FileManager1 on the session bus; where
// no file manager answers there, opens the file's folder. Main thread only.
class DesktopFileViewer : public FileViewer {
public:
    bool revealFile(const QString& path) override;
};
