#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"

#include "Platform/Diagnostics/ProgramStop.h"

PMKRunningApplicationLister::PMKRunningApplicationLister(
    std::shared_ptr<Workspace> workspace, std::shared_ptr<PMKApplicationFactory> applicationFactory)
    : workspace_(std::move(workspace)), applicationFactory_(std::move(applicationFactory)) {
    if (!workspace_) {
        programStop(QStringLiteral("a running-application lister was made without a workspace"));
    }
    if (!applicationFactory_) {
        applicationFactory_ = std::make_shared<PMKApplicationFactory>(nullptr, workspace_);
    }
}

std::shared_ptr<PMKRunningApplicationLister>
PMKRunningApplicationLister::runningApplicationLister(std::shared_ptr<Workspace> workspace) {
    return std::make_shared<PMKRunningApplicationLister>(std::move(workspace));
}

PMKApplicationRef PMKRunningApplicationLister::frontmostApplication() const {
    const auto frontmost = workspace_->frontmostApplication();
    if (!frontmost) {
        return nullptr;
    }
    return applicationFactory_->createApplicationFromRunningApplication(*frontmost);
}

std::shared_ptr<PMKApplications> PMKRunningApplicationLister::runningApplications() const {
    return applicationsFromRunningApplications(regularRunningApplications(workspace_->runningApplications()));
}

QList<RunningApplication>
PMKRunningApplicationLister::regularRunningApplications(const QList<RunningApplication>& applications) {
    QList<RunningApplication> regular;
    for (const RunningApplication& application : applications) {
        if (application.activationPolicy == ActivationPolicy::Regular) {
            regular.append(application);
        }
    }
    return regular;
}

std::unique_ptr<PMKApplications> PMKRunningApplicationLister::applicationsFromRunningApplications(
    const QList<RunningApplication>& applications) const {
    auto result = std::make_unique<PMKApplications>();
    for (const RunningApplication& application : applications) {
        result->addApplication(applicationFactory_->createApplicationFromRunningApplication(application));
    }
    return result;
}
