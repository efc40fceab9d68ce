#pragma once

#include "Penmark/Shell/DayData/PMKAppData.h"

#include <QStringList>

class PMKApplicationScoresViewController;

// Hears the events of the digest's application list. Main thread only.
class PMKApplicationScoresViewControllerDelegate {
public:
    virtual ~PMKApplicationScoresViewControllerDelegate() = default;
    // Answered with displayAvailableApplications().
    virtual void
    applicationScoresViewControllerWillDisplayAvailableApps(PMKApplicationScoresViewController&) = 0;
    virtual void applicationScoresViewControllerDidSelectApplication(PMKApplicationScoresViewController&,
                                                                     const PMKAppData& appData) = 0;
    virtual void applicationScoresViewControllerDidSelectAppsAtURLs(PMKApplicationScoresViewController&,
                                                                    const QStringList& paths) = 0;
    virtual void
    applicationScoresViewControllerDidRemoveApplicationWithIdentifier(PMKApplicationScoresViewController&,
                                                                      const QString& identifier) = 0;
    virtual bool applicationScoresViewControllerMayRemoveAppWithData(PMKApplicationScoresViewController&,
                                                                     const PMKAppData& appData) = 0;
};
