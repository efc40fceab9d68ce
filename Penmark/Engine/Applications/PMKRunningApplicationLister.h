#pragma once

#include "Penmark/Engine/Applications/PMKApplicationFactory.h"
#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"
#include "Platform/Workspace/Workspace.h"

#include <QList>
#include <memory>

// The workspace's applications as engine applications: the frontmost one, and the running ones that
// are regular desktop applications.
// Main thread only.
class PMKRunningApplicationLister : public PMKKnowsRunningApplications {
public:
    explicit PMKRunningApplicationLister(std::shared_ptr<Workspace> workspace = nullptr,
                                         std::shared_ptr<PMKApplicationFactory> applicationFactory = nullptr);
    static std::shared_ptr<PMKRunningApplicationLister> runningApplicationLister();
    static std::shared_ptr<Workspace> defaultWorkspace() { return Workspace::shared(); }

    std::shared_ptr<PMKApplicationFactory> applicationFactory() const;

    PMKApplicationRef frontmostApplication() const override;
    std::shared_ptr<PMKApplications> runningApplications() const override;

    static QList<RunningApplication>
    regularRunningApplications(const QList<RunningApplication>& applications);
    std::shared_ptr<PMKApplications>
    applicationsFromRunningApplications(const QList<RunningApplication>& applications) const;

private:
    std::shared_ptr<Workspace> workspace_;
    mutable std::shared_ptr<PMKApplicationFactory> applicationFactory_;
};
