#include "Penmark/Shell/Digest/DigestPresenter.h"

#include "Penmark/Shell/Digest/DigestWireframe.h"

DigestPresenter::DigestPresenter(std::unique_ptr<DigestInteractor> interactor, PMKRoutesModules* router,
                                 AppDataRemovalPermission appDataRemovalPermission,
                                 RemovalQuestion askForRemoval)
    : interactor_(std::move(interactor)), router_(router),
      appDataRemovalPermission_(std::move(appDataRemovalPermission)),
      askForRemoval_(std::move(askForRemoval)) {
    if (!askForRemoval_) {
        askForRemoval_ = [](const PMKAppData& appData) {
            return AppDataRemovalDialog::run(appData.name(), nullptr);
        };
    }
}

void DigestPresenter::updateView() {
    const auto day = interactor_->dayCountData();
    if (view_ != nullptr) {
        view_->displayDayCountData(day);
        view_->displayAllApplicationsTotal(interactor_->allApplicationsTotal());
        view_->displayPerApplicationNotice(interactor_->perApplicationNotice());
    }
}

void DigestPresenter::updateUnfamiliarApplications() {
    auto applications = interactor_->unfamiliarApplications();
    if (view_ != nullptr) {
        view_->displayAvailableApplications(std::move(applications));
    }
}

void DigestPresenter::addApplicationFromData(const PMKAppData& appData) {
    interactor_->whitelist()->addApplication(interactor_->translator().applicationFromAppData(appData));
    updateView();
}

void DigestPresenter::addApplicationsFromURLs(const QStringList& paths) {
    interactor_->addApplicationsFromURLs(paths);
    updateView();
}

void DigestPresenter::removeApplicationWithIdentifier(const QString& identifier) {
    // The recording drops the application's words of today, its stored days and its icon on the
    // watch list's notification; the status item's total follows at once.
    interactor_->whitelist()->removeApplication(PMKApplicationId(identifier));
    updateView();
}

bool DigestPresenter::mayRemoveAppData(const PMKAppData& appData) {
    if (!appDataRemovalPermission_.asksForConfirmation()) {
        return true;
    }
    return confirmRemoval(appData);
}

bool DigestPresenter::confirmRemoval(const PMKAppData& appData) {
    PMKPanelController* panel = wireframe_ != nullptr ? wireframe_->panel() : nullptr;
    AppDataRemovalDialog::Answer answer;
    {
        // The dialog takes the pointer; the panel waits for it instead of closing under it, and the
        // list that asked outlives it.
        const PMKPanelWindow::Hold hold(panel != nullptr ? panel->window() : nullptr);
        answer = askForRemoval_(appData);
    }
    if (answer.shouldSuppress) {
        appDataRemovalPermission_.setAsksForConfirmation(false);
    }
    panel = wireframe_ != nullptr ? wireframe_->panel() : nullptr;
    if (panel != nullptr) {
        panel->makeKeyAndOrderFront();
    }
    return !answer.cancelsRemoval;
}

void DigestPresenter::showHistory() {
    if (router_ != nullptr) {
        router_->showHistory();
    }
}

void DigestPresenter::showStatistics() {
    if (router_ != nullptr) {
        router_->showStatistics();
    }
}

void DigestPresenter::showFileMonitoring() {
    if (router_ != nullptr) {
        router_->showFileMonitoring();
    }
}
