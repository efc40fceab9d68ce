#pragma once

#include "Watchpanel/Window/FileManagementWindowController.h"

#include <QPointer>
#include <memory>

namespace Monitoring {
class DomainEventPublisher;
}

namespace Watchpanel {

class FileWordCountInteractor;
class FileWordCountPresenter;
class UnreadableDocuments;

// Opens the file-monitoring window and reloads its content. The first showing creates the presenter,
// which from then on keeps the window current. The interactor, the publisher and the unreadable documents
// must outlive it; the
// window is observed (its owner is the composition root). Main thread only.
class ShowFileMonitorWindow {
public:
    ShowFileMonitorWindow(FileWordCountInteractor& interactor, Monitoring::DomainEventPublisher& publisher,
                          const UnreadableDocuments& unreadable,
                          FileManagementWindowController* fileManagementWindowController);
    ~ShowFileMonitorWindow();
    ShowFileMonitorWindow(const ShowFileMonitorWindow&) = delete;
    ShowFileMonitorWindow& operator=(const ShowFileMonitorWindow&) = delete;

    void showWindow();
    FileManagementWindowController* fileManagementWindowController() const {
        return fileManagementWindowController_;
    }
    // Made on first use; none once the window is gone.
    FileWordCountPresenter* presenter();

private:
    FileWordCountInteractor& interactor_;
    Monitoring::DomainEventPublisher& publisher_;
    const UnreadableDocuments& unreadable_;
    QPointer<FileManagementWindowController> fileManagementWindowController_;
    std::shared_ptr<FileWordCountPresenter> presenter_;
};

} // namespace Watchpanel
