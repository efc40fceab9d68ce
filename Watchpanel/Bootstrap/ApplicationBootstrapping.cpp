#include "Watchpanel/Bootstrap/ApplicationBootstrapping.h"

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/UseCases/AdditionEventHandler.h"
#include "Ledgerline/UseCases/ChangePlainTextExtensions.h"
#include "Ledgerline/UseCases/CreateMonitorInGroup.h"
#include "Ledgerline/UseCases/CreateMonitorOutsideGroup.h"
#include "Ledgerline/UseCases/DetachMonitorFromGroup.h"
#include "Ledgerline/UseCases/FileMissingHandler.h"
#include "Ledgerline/UseCases/GroupTitleForm.h"
#include "Ledgerline/UseCases/InvalidDataHandler.h"
#include "Ledgerline/UseCases/MoveMonitorToGroup.h"
#include "Ledgerline/UseCases/ObtainCountForNewFiles.h"
#include "Ledgerline/UseCases/RefreshFileWordCount.h"
#include "Ledgerline/UseCases/RefreshWordCounts.h"
#include "Ledgerline/UseCases/RemoveGroup.h"
#include "Ledgerline/UseCases/RemoveMonitor.h"
#include "Ledgerline/UseCases/SelectFiles.h"
#include "Ledgerline/UseCases/StopMonitor.h"
#include "Ledgerline/UseCases/UpdateSchedule.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/URLResolver.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Watchpanel/Bootstrap/Bootstrapped.h"
#include "Watchpanel/Bootstrap/DomainBootstrapping.h"
#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileWordCountInteractor.h"
#include "Watchpanel/Window/FileWordCountPresenter.h"
#include "Watchpanel/Window/ShowFileMonitorWindow.h"
#include "Watchpanel/Window/UnreadableDocuments.h"

namespace Watchpanel {

using namespace Ledgerline;

AddMonitor::Creation monitorCreationStrategy(AdditionEventHandler& handler, const ParentGroup& parentGroup) {
    if (parentGroup) {
        auto creator = handler.createMonitorInGroup(*parentGroup);
        return [creator](const NewMonitor& monitor) {
            creator->createMonitor(monitor);
        };
    }
    auto creator = handler.createMonitorOutsideGroup();
    return [creator](const NewMonitor& monitor) {
        creator->createMonitor(monitor);
    };
}

ApplicationBootstrapping::ApplicationBootstrapping(
    std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry, WindowDialogs dialogs,
    Monitoring::DomainEventPublisher& publisher)
    : strategyRegistry_(std::move(strategyRegistry)), dialogs_(std::move(dialogs)), publisher_(publisher) {}

ApplicationBootstrapping::~ApplicationBootstrapping() = default;

void ApplicationBootstrapping::bootstrap(const Bootstrapped& bootstrapped) {
    domain_ = bootstrapped.component<DomainBootstrapping>(QStringLiteral("DomainBootstrapping"));

    // The store is open now: the use cases are made with its units of work.
    const auto locator = ServiceLocator::sharedInstance();
    const UnitOfWorkFactory unitsOfWork = locator->unitOfWorkFactory();
    moveMonitor_ = std::make_shared<MoveMonitorToGroup>(unitsOfWork);
    detachMonitorFromGroup_ = std::make_shared<DetachMonitorFromGroup>(unitsOfWork);
    stopMonitor_ = std::make_shared<StopMonitor>(unitsOfWork);
    removeMonitor_ = std::make_shared<RemoveMonitor>(unitsOfWork);
    removeGroup_ = std::make_shared<RemoveGroup>(unitsOfWork);

    invalidDataHandler_ = InvalidDataHandler::create(*unitsOfWork.eventPublisher(),
                                                     unitsOfWork.errorHandler(), strategyRegistry_);
    locator->setUnmonitorableURLHandler(invalidDataHandler_);
    auto bookmarkConverter = std::make_shared<const Monitoring::BookmarkConverter>(
        std::make_shared<const Monitoring::URLResolver>(), domain_->fileHandleDealer());

    unreadableDocuments_ = std::make_unique<UnreadableDocuments>(publisher_);
    countNewFilesBackgroundService_ = ObtainCountForNewFiles::create(unitsOfWork.eventPublisher());
    // The answers to the missing files' question tolerate files that were removed meanwhile.
    handleMissingFiles_ = FileMissingHandler::create(
        unitsOfWork,
        [removeMonitor = removeMonitor_](const std::vector<Monitoring::FileID>& fileIDs) {
            removeMonitor->removeMonitorsIfStored(fileIDs);
        },
        [stopMonitor = stopMonitor_](const std::vector<Monitoring::FileID>& fileIDs) {
            stopMonitor->stopMonitorsIfStored(fileIDs);
        },
        dialogs_.missingFilesQuestion);
    // The files counted since the start, as they were then: the refresh reads again only those that changed.
    const auto fingerprints = std::make_shared<Monitoring::FileFingerprints>();
    refreshFileWordCountsBackgroundService_ =
        RefreshFileWordCount::create(unitsOfWork, bookmarkConverter, fingerprints);
    changePlainTextExtensions_ = std::make_shared<ChangePlainTextExtensions>(unitsOfWork, bookmarkConverter);
    refreshWordCounts_ = std::make_shared<RefreshWordCounts>(
        std::make_shared<UpdateSchedule>(unitsOfWork, invalidDataHandler_, fingerprints));
    additionEventHandler_ = makeAdditionEventHandler(unitsOfWork);
    // The moval service must listen before the first file is added into a group.
    additionEventHandler()->movalBackgroundService();
}

std::shared_ptr<RefreshWordCounts> ApplicationBootstrapping::refreshWordCounts() {
    if (!refreshWordCounts_) {
        programStop(QStringLiteral("The word-count refresh was used before file monitoring was set up."));
    }
    return refreshWordCounts_;
}

std::shared_ptr<AdditionEventHandler> ApplicationBootstrapping::additionEventHandler() {
    if (!additionEventHandler_) {
        programStop(QStringLiteral("The additions were used before file monitoring was set up."));
    }
    return additionEventHandler_;
}

std::shared_ptr<AdditionEventHandler>
ApplicationBootstrapping::makeAdditionEventHandler(const UnitOfWorkFactory& unitsOfWork) {
    if (!domain_ || !domain_->monitorFile()) {
        programStop(QStringLiteral("The file-monitoring domain was not set up before its use cases."));
    }
    std::weak_ptr<Monitoring::WordCountStrategyRegistry> registry = strategyRegistry_;
    auto addMonitor = std::make_shared<AddMonitor>(
        [registry] {
            const auto strategies = registry.lock();
            return strategies ? strategies->supportedFileExtensions() : QStringList();
        },
        std::make_shared<SelectFiles>(dialogs_.openPanel));
    return std::make_shared<AdditionEventHandler>(
        unitsOfWork, domain_->monitorFile(), moveMonitor_, std::move(addMonitor),
        std::make_shared<GroupTitleForm>(dialogs_.titleSheet), dialogs_.alertPanel);
}

FileManagementWindowController* ApplicationBootstrapping::fileManagementWindowController() {
    if (fileManagementWindowController_) {
        return fileManagementWindowController_.get();
    }
    if (!dialogs_.alertPanel) {
        programStop(QStringLiteral("The file-monitoring window was made without an alert panel."));
    }
    if (!dialogs_.fileViewer) {
        programStop(QStringLiteral("The file-monitoring window was made without a file viewer."));
    }
    auto window =
        std::make_unique<FileManagementWindowController>(*dialogs_.alertPanel, *dialogs_.fileViewer);
    // Closing the window leaves the program running in the tray.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // A refresh also reads the whole outline again, so that it shows what is stored whatever it missed.
    window->refreshWordCountHandler = [this, refresh = refreshWordCounts()] {
        refresh->refresh();
        if (auto* presenter = showWindowService()->presenter()) {
            presenter->displayAllWordCountData();
        }
    };
    window->addGroupHandler = [additions =
                                   additionEventHandler()](FileManagementWindowController* controller) {
        if (controller == nullptr) {
            programStop(QStringLiteral("A group can only be added from the file-monitoring window."));
        }
        additions->addGroup(controller);
    };
    window->addMonitorHandler = [additions = additionEventHandler()](const ParentGroup& parentGroup) {
        additions->addMonitor(monitorCreationStrategy(*additions, parentGroup));
    };
    window->stopMonitoringHandler = [stop = stopMonitor_](const std::vector<Monitoring::FileID>& fileIDs) {
        stop->stopMonitors(fileIDs);
    };
    window->removeMonitorHandler = [remove = removeMonitor_](const std::vector<Monitoring::FileID>& fileIDs) {
        remove->removeMonitors(fileIDs);
    };
    window->removeGroupHandler = [remove = removeGroup_](const std::vector<Monitoring::GroupID>& groupIDs) {
        remove->removeGroups(groupIDs);
    };
    window->moveMonitorHandler = [move = moveMonitor_](const Monitoring::FileID& fileID,
                                                       const Monitoring::GroupID& groupID) {
        move->moveFileWithID(fileID, groupID);
    };
    window->detachMonitorFromGroupHandler = [detach =
                                                 detachMonitorFromGroup_](const Monitoring::FileID& fileID) {
        detach->detachFileFromGroup(fileID);
    };
    fileManagementWindowController_ = std::move(window);
    return fileManagementWindowController_.get();
}

ShowFileMonitorWindow* ApplicationBootstrapping::showWindowService() {
    if (!showWindowService_) {
        if (!unreadableDocuments_) {
            programStop(
                QStringLiteral("The file-monitoring window was shown before file monitoring was set up."));
        }
        showWindowService_ = std::make_unique<ShowFileMonitorWindow>(
            interactor_, publisher_, *unreadableDocuments_, fileManagementWindowController());
    }
    return showWindowService_.get();
}

} // namespace Watchpanel
