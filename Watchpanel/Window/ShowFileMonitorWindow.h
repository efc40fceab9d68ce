#pragma once

#include "Watchpanel/Window/FileManagementWindowController.h"

#include <QPointer>
#include <memory>

namespace Watchpanel {

class FileWordCountInteractor;
class FileWordCountPresenter;

// Opens the file-monitoring window and reloads its content. The first showing creates the presenter,
// which from then on keeps the window current. Main thread only.
class ShowFileMonitorWindow {
public:
    ShowFileMonitorWindow(std::shared_ptr<FileWordCountInteractor> interactor,
                          FileManagementWindowController* fileManagementWindowController);
    ~ShowFileMonitorWindow();

    void showWindow();
    FileManagementWindowController* fileManagementWindowController() const {
        return fileManagementWindowController_;
    }
    std::shared_ptr<FileWordCountPresenter> presenter();

private:
    std::shared_ptr<FileWordCountInteractor> interactor_;
    QPointer<FileManagementWindowController> fileManagementWindowController_;
    std::shared_ptr<FileWordCountPresenter> presenter_;
};

} // namespace Watchpanel
