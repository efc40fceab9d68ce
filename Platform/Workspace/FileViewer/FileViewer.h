#pragma once

#include <QString>
#include <functional>

// Shows a file in the desktop's file manager. Main thread only.
class FileViewer {
public:
    // Told, later and on the main thread, that the file manager asked did not show the file.
    using NotShown = std::function<void()>;

    virtual ~FileViewer() = default;
    // False when no file manager could be asked: the caller then says where the file is. When one was
    // asked, notShown hears if it fails afterwards (the caller says where the file is then); it may run
    // after the caller is gone, so it holds what it needs by value or guarded.
    virtual bool revealFile(const QString& path, NotShown notShown) = 0;
};
