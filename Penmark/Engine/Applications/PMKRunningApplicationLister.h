#pragma once

#include "Penmark/Engine/Applications/PMKApplicationFactory.h"
#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"
#include "Platform/Workspace/Workspace.h"

#include <QList>
#include <memory>

// The workspace's applications as engine applications: the frontmost one, and the running ones that
// are regular desktop applications.
// Held by shared_ptr: the recording's lister maker hands listers out as shared PMKKnowsRunningApplications
// (kept by the bouncer that wraps them). The workspace is the program's one connection to the desktop.
// Main thread only.
class PMKRunningApplicationLister : public PMKKnowsRunningApplications {
public:
    // The workspace is required (the program stops without it); without a factory, one over the same
    // workspace.
    explicit PMKRunningApplicationLister(std::shared_ptr<Workspace> workspace,
                                         std::shared_ptr<PMKApplicationFactory> applicationFactory = nullptr);
    static std::shared_ptr<PMKRunningApplicationLister>
    runningApplicationLister(std::shared_ptr<Workspace> workspace);

    const std::shared_ptr<PMKApplicationFactory>& applicationFactory() const { return applicationFactory_; }

    PMKApplicationRef frontmostApplication() const override;
    std::shared_ptr<PMKApplications> runningApplications() const override;

    static QList<RunningApplication>
    regularRunningApplications(const QList<RunningApplication>& applications);
    std::unique_ptr<PMKApplications>
    applicationsFromRunningApplications(const QList<RunningApplication>& applications) const;

private:
    std::shared_ptr<Workspace> workspace_;
    std::shared_ptr<PMKApplicationFactory> applicationFactory_;
};
