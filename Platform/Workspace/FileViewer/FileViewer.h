#pragma once

#include <QString>

// Shows a file in the desktop's file manager. Main thread only.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    // False when no file manager could be asked: the caller then says where the file is.
    virtual bool revealFile(const QString& path) = 0;
};
