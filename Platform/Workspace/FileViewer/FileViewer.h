#pragma once

#include <QString>

// Shows a file in the desktop's file manager. Main thread only.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    virtual void revealFile(const QString& path) = 0;
};
