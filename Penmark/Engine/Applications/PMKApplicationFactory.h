#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Icons/PMKApplicationIconRepository.h"
#include "Platform/Workspace/RunningApplication.h"
#include "Platform/Workspace/Workspace.h"

#include <QVariantMap>
#include <memory>

// Makes applications from running processes, from desktop files and from stored dictionaries.
// Shared: held by the repositories that rebuild with it, by running-application listers and by the
// shell's translators. The icon repository and the workspace are shared with whoever made it.
// Main thread only.
class PMKApplicationFactory {
public:
    // The icon repository is needed only to rebuild stored applications: a factory that makes applications
    // from running processes and desktop files alone is given none. The workspace (the desktop session's,
    // required: the program stops without it) gives desktop files their icons.
    PMKApplicationFactory(std::shared_ptr<PMKApplicationIconRepository> applicationIconRepository,
                          std::shared_ptr<Workspace> workspace);

    const std::shared_ptr<PMKApplicationIconRepository>& applicationIconRepository() const {
        return applicationIconRepository_;
    }

    PMKApplicationRef createApplication(const QString& name, const QString& identifier,
                                        std::shared_ptr<PMKApplicationIcon> icon) const;
    // Name = the localised name; identifier = the desktop-file id, else the localised name.
    PMKApplicationRef
    createApplicationFromRunningApplication(const RunningApplication& runningApplication) const;
    std::shared_ptr<PMKApplicationIcon>
    createApplicationIconFromRunningApplication(const RunningApplication& runningApplication) const;
    // The application of a desktop file: its id, its Name for the locale (else the file's display name)
    // and the workspace's icon for it. nullptr for an empty path or a file that is not an application's
    // desktop file. The file's command is never run.
    PMKApplicationRef createApplicationFromAppAtURL(const QString& path) const;
    // Rebuilds an application from { "id": ..., "name": ... } with its stored icon (or the placeholder).
    // Throws NamedException (internal inconsistency) when either string is missing; stops the program when
    // the factory was made without an icon repository.
    PMKApplicationRef reconstituteApplicationFrom(const QVariantMap& applicationData) const;

private:
    std::shared_ptr<PMKApplicationIconRepository> applicationIconRepository_;
    std::shared_ptr<Workspace> workspace_;
};
