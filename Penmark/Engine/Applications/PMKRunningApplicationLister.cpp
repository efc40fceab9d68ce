#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"

PMKRunningApplicationLister::PMKRunningApplicationLister(
    std::shared_ptr<Workspace> workspace, std::shared_ptr<PMKApplicationFactory> applicationFactory)
    : workspace_(workspace ? std::move(workspace) : defaultWorkspace()),
      applicationFactory_(std::move(applicationFactory)) {}

std::shared_ptr<PMKRunningApplicationLister> PMKRunningApplicationLister::runningApplicationLister() {
    return std::make_shared<PMKRunningApplicationLister>();
}

std::shared_ptr<PMKApplicationFactory> PMKRunningApplicationLister::applicationFactory() const {
    if (!applicationFactory_) {
        applicationFactory_ = std::make_shared<PMKApplicationFactory>(nullptr, workspace_);
    }
    return applicationFactory_;
}

PMKApplicationRef PMKRunningApplicationLister::frontmostApplication() const {
    const auto frontmost = workspace_->frontmostApplication();
    if (!frontmost) {
        return nullptr;
    }
    return applicationFactory()->createApplicationFromRunningApplication(*frontmost);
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

std::shared_ptr<PMKApplications> PMKRunningApplicationLister::applicationsFromRunningApplications(
    const QList<RunningApplication>& applications) const {
    auto result = PMKApplications::applications();
    for (const RunningApplication& application : applications) {
        result->addApplication(applicationFactory()->createApplicationFromRunningApplication(application));
    }
    return result;
}
