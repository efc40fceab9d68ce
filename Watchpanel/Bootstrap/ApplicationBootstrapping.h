#pragma once

#include "Ledgerline/UseCases/AddMonitor.h"
#include "Watchpanel/Bootstrap/Bootstrapping.h"
#include "Watchpanel/Bootstrap/WindowDialogs.h"
#include "Watchpanel/Window/FileWordCountInteractor.h"
#include "Watchpanel/Window/ParentGroup.h"

#include <memory>

namespace Monitoring {
class DomainEventPublisher;
class WordCountStrategyRegistry;
} // namespace Monitoring

namespace Ledgerline {
class AdditionEventHandler;
class ChangePlainTextExtensions;
class DetachMonitorFromGroup;
class FileMissingHandler;
class InvalidDataHandler;
class MoveMonitorToGroup;
class ObtainCountForNewFiles;
class RefreshFileWordCount;
class RefreshWordCounts;
class RemoveGroup;
class RemoveMonitor;
class StopMonitor;
class UnitOfWorkFactory;
class UpdateSchedule;
} // namespace Ledgerline

namespace Watchpanel {

class DomainBootstrapping;
class FileManagementWindowController;
class ShowFileMonitorWindow;
class UnreadableDocuments;

// The operation that stores a picked file: into the group, or outside any group when there is none. The
// creator is made now and lives as long as the operation.
Ledgerline::AddMonitor::Creation monitorCreationStrategy(Ledgerline::AdditionEventHandler& handler,
                                                         const ParentGroup& parentGroup);

// Makes the use cases, starts the background services that react to monitoring events, and wires the
// file-monitoring window to the use cases. Every object lives as long as the process. The use cases are
// shared: the window's handlers and the other use cases that call them hold them too. The publisher must
// outlive it. Main thread only.
class ApplicationBootstrapping : public Bootstrapping {
public:
    ApplicationBootstrapping(std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry,
                             WindowDialogs dialogs, Monitoring::DomainEventPublisher& publisher);
    ~ApplicationBootstrapping() override;

    // Needs the domain part; throws BootstrappingError without it.
    void bootstrap(const Bootstrapped& bootstrapped) override;

    std::shared_ptr<Ledgerline::RefreshWordCounts> refreshWordCounts();
    std::shared_ptr<Ledgerline::ChangePlainTextExtensions> changePlainTextExtensions() const {
        return changePlainTextExtensions_;
    }
    std::shared_ptr<Ledgerline::AdditionEventHandler> additionEventHandler();
    // The window, made and wired on first use.
    FileManagementWindowController* fileManagementWindowController();
    ShowFileMonitorWindow* showWindowService();

private:
    std::shared_ptr<Ledgerline::AdditionEventHandler>
    makeAdditionEventHandler(const Ledgerline::UnitOfWorkFactory& unitsOfWork);

    std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry_;
    WindowDialogs dialogs_;
    Monitoring::DomainEventPublisher& publisher_;
    DomainBootstrapping* domain_ = nullptr;
    std::shared_ptr<Ledgerline::InvalidDataHandler> invalidDataHandler_;
    std::shared_ptr<Ledgerline::MoveMonitorToGroup> moveMonitor_;
    std::shared_ptr<Ledgerline::DetachMonitorFromGroup> detachMonitorFromGroup_;
    std::shared_ptr<Ledgerline::StopMonitor> stopMonitor_;
    std::shared_ptr<Ledgerline::RemoveMonitor> removeMonitor_;
    std::shared_ptr<Ledgerline::RemoveGroup> removeGroup_;
    std::shared_ptr<Ledgerline::RefreshWordCounts> refreshWordCounts_;
    std::shared_ptr<Ledgerline::AdditionEventHandler> additionEventHandler_;
    std::shared_ptr<Ledgerline::ChangePlainTextExtensions> changePlainTextExtensions_;
    std::shared_ptr<Ledgerline::ObtainCountForNewFiles> countNewFilesBackgroundService_;
    std::shared_ptr<Ledgerline::RefreshFileWordCount> refreshFileWordCountsBackgroundService_;
    std::shared_ptr<Ledgerline::FileMissingHandler> handleMissingFiles_;
    FileWordCountInteractor interactor_;
    // Follows the readability checks from the first refresh on, before the window is made.
    std::unique_ptr<UnreadableDocuments> unreadableDocuments_;
    // A top-level window: no parent owns it.
    std::unique_ptr<FileManagementWindowController> fileManagementWindowController_;
    std::unique_ptr<ShowFileMonitorWindow> showWindowService_;
};

} // namespace Watchpanel
