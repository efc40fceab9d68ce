#pragma once

#include "Penmark/Shell/DayData/PMKAppData.h"

#include <QMenu>
#include <QSet>
#include <functional>
#include <vector>

class PMKAvailableAppsMenuDelegate;

// The menu of applications that can be added to the watch list: "Select App…" (which asks for
// desktop files), a separator, then the applications in the given order. Main thread only.
class PMKAvailableAppsMenu final : public QMenu {
    Q_OBJECT

public:
    // Asks the user for desktop files, given the applications already watched (by desktop-file id);
    // answers their paths, none when cancelled.
    using DesktopFileChooser = std::function<QStringList(QWidget* parent, const QSet<QString>& watchedIds)>;
    // The applications on the watch list now, by desktop-file id.
    using WatchedIds = std::function<QSet<QString>()>;

    PMKAvailableAppsMenu(DesktopFileChooser chooseDesktopFiles, WatchedIds watchedIds,
                         QWidget* parent = nullptr);
    // The modal list of installed applications by name and icon (PMKApplicationChooser).
    static QStringList chooseDesktopFilesInDialog(QWidget* parent, const QSet<QString>& watchedIds);

    void setAppsMenuDelegate(PMKAvailableAppsMenuDelegate* delegate) { appsMenuDelegate_ = delegate; }
    quint64 menuItemHeaderCount() const { return menuItemHeaderCount_; }

    void fillMenuWithApplications(const std::vector<PMKAppData>& applications);
    void addMenuItemHeader();
    void removeAllItems();
    // The application's index of an item; -1 for a header or an item not in the menu.
    qsizetype applicationIndexOfItem(QAction* item) const;

    void selectAppFromMenu(QAction* item);
    void addAppFromDisk();

private:
    DesktopFileChooser chooseDesktopFiles_;
    WatchedIds watchedIds_;
    PMKAvailableAppsMenuDelegate* appsMenuDelegate_ = nullptr;
    quint64 menuItemHeaderCount_ = 0;
};
