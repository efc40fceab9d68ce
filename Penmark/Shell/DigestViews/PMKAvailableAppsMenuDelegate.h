#pragma once

#include <QStringList>

class PMKAvailableAppsMenu;

// Hears the choices of the menu of applications that can be watched. Main thread only.
class PMKAvailableAppsMenuDelegate {
public:
    virtual ~PMKAvailableAppsMenuDelegate() = default;
    virtual void availableAppsMenuDidSelectApplicationAtIndex(PMKAvailableAppsMenu& menu,
                                                              qsizetype index) = 0;
    // Paths of the chosen desktop files.
    virtual void availableAppsMenuDidSelectAppsAtURLs(PMKAvailableAppsMenu& menu,
                                                      const QStringList& paths) = 0;
};
