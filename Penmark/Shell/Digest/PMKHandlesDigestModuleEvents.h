#pragma once

#include "Penmark/Shell/DayData/PMKAppData.h"

#include <QStringList>

// Hears the digest's events. Main thread only.
class PMKHandlesDigestModuleEvents {
public:
    virtual ~PMKHandlesDigestModuleEvents() = default;
    virtual void updateView() = 0;
    virtual void updateUnfamiliarApplications() = 0;
    virtual void addApplicationFromData(const PMKAppData& appData) = 0;
    // Paths of desktop files.
    virtual void addApplicationsFromURLs(const QStringList& paths) = 0;
    virtual void removeApplicationWithIdentifier(const QString& identifier) = 0;
    virtual bool mayRemoveAppData(const PMKAppData& appData) = 0;
    virtual void showHistory() = 0;
    virtual void showStatistics() = 0;
    virtual void showFileMonitoring() = 0;
    // Whether the program has the windows the digest's buttons open.
    virtual bool canShowWindows() const = 0;
};
