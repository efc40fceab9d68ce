#pragma once

#include <QSet>
#include <QString>

// Tells which applications are on the watch list, by their desktop-file ids (the identifiers the watch
// list keeps). The application chooser asks the nearest of its parents that knows. Main thread only.
class PMKKnowsWatchedApplications {
public:
    virtual ~PMKKnowsWatchedApplications() = default;
    virtual QSet<QString> watchedApplicationIds() const = 0;
};
