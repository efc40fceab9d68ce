#include "Watchpanel/Window/ShowFileMonitorWindow.h"

#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/FileWordCountPresenter.h"

namespace Watchpanel {

ShowFileMonitorWindow::ShowFileMonitorWindow(std::shared_ptr<FileWordCountInteractor> interactor,
                                             FileManagementWindowController* fileManagementWindowController)
    : interactor_(std::move(interactor)), fileManagementWindowController_(fileManagementWindowController) {}

ShowFileMonitorWindow::~ShowFileMonitorWindow() = default;

std::shared_ptr<FileWordCountPresenter> ShowFileMonitorWindow::presenter() {
    if (!presenter_ && fileManagementWindowController_) {
        presenter_ = FileWordCountPresenter::create(fileManagementWindowController_->model(), interactor_);
    }
    return presenter_;
}

void ShowFileMonitorWindow::showWindow() {
    if (!fileManagementWindowController_) {
        return;
    }
    fileManagementWindowController_->showWindow();
    presenter()->displayAllWordCountData();
}

} // namespace Watchpanel
