#include "Watchpanel/Window/ShowFileMonitorWindow.h"

#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/FileWordCountPresenter.h"

namespace Watchpanel {

ShowFileMonitorWindow::ShowFileMonitorWindow(FileWordCountInteractor& interactor,
                                             Monitoring::DomainEventPublisher& publisher,
                                             const UnreadableDocuments& unreadable,
                                             FileManagementWindowController* fileManagementWindowController)
    : interactor_(interactor), publisher_(publisher), unreadable_(unreadable),
      fileManagementWindowController_(fileManagementWindowController) {}

ShowFileMonitorWindow::~ShowFileMonitorWindow() = default;

FileWordCountPresenter* ShowFileMonitorWindow::presenter() {
    if (!presenter_ && fileManagementWindowController_) {
        presenter_ = FileWordCountPresenter::create(*fileManagementWindowController_->model(), interactor_,
                                                    publisher_, unreadable_);
    }
    return presenter_.get();
}

void ShowFileMonitorWindow::showWindow() {
    if (!fileManagementWindowController_) {
        return;
    }
    fileManagementWindowController_->showWindow();
    presenter()->displayAllWordCountData();
}

} // namespace Watchpanel
