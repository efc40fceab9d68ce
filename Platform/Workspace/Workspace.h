#pragma once

#include "Platform/IconFile/IconImage.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Posted by a workspace whose frontmostUnknownReason() changed (a focus provider started reporting), with
// the workspace as the object.
inline const QString WorkspaceFrontmostUnknownReasonDidChangeNotification =
    QStringLiteral("Workspace Frontmost Unknown Reason Did Change");

// The desktop's applications: which one is in front, which are running, and the icon of a file.
// Used on the main thread.
class Workspace {
public:
    virtual ~Workspace() = default;

    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    virtual QList<RunningApplication> runningApplications() const = 0;
    // The icon for a file; for an application's desktop file, the application's icon. Null when unknown.
    virtual IconImage iconForFile(const QString& path) const = 0;
    // Why the frontmost application can't be known on this desktop now, with the step that mends it, in
    // words for the user; empty when it can.
    virtual QString frontmostUnknownReason() const { return {}; }

    // The process-wide workspace: the one installed by the desktop backend, else one without applications.
    static std::shared_ptr<Workspace> shared();
    static void setShared(std::shared_ptr<Workspace> workspace);
};
