#pragma once

#include "Platform/Workspace/Workspace.h"

#include <QHash>

// A workspace whose applications and file icons are set by hand, for tests. Main thread only, like
// every workspace.
class FakeWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return frontmost; }
    QList<RunningApplication> runningApplications() const override { return running; }
    IconImage iconForFile(const QString& path) const override { return fileIcons.value(path); }

    std::optional<RunningApplication> frontmost;
    QList<RunningApplication> running;
    QHash<QString, IconImage> fileIcons;
};
