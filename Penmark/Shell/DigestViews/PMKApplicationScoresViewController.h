#pragma once

#include "Penmark/Shell/DayData/PMKAppCount.h"
#include "Penmark/Shell/DigestViews/PMKAppScoresTableViewDelegate.h"
#include "Penmark/Shell/DigestViews/PMKAvailableAppsMenu.h"
#include "Penmark/Shell/DigestViews/PMKAvailableAppsMenuDelegate.h"

#include <QWidget>

class PMKAppCountsModel;
class PMKAppScoresTableView;
class PMKApplicationScoresViewControllerDelegate;
class QLabel;
class QToolButton;

// The digest's list of watched applications with today's words: a notice while the list is empty, the
// add button with its menu of applications that can be watched, and removal by the Delete key or the
// list's context menu, each only after the delegate allowed it. Main thread only.
class PMKApplicationScoresViewController final : public QWidget,
                                                 private PMKAppScoresTableViewDelegate,
                                                 private PMKAvailableAppsMenuDelegate {
    Q_OBJECT

public:
    explicit PMKApplicationScoresViewController(PMKAvailableAppsMenu::DesktopFileChooser chooseDesktopFiles,
                                                QWidget* parent = nullptr);

    void setDelegate(PMKApplicationScoresViewControllerDelegate* delegate) { delegate_ = delegate; }

    void displayAppCounts(const PMKAppCounts& appCounts);
    // The applications listed, by desktop-file id: the chooser is given them and marks them as watched.
    QSet<QString> watchedApplicationIds() const;
    void showApplicationInstructions();
    void hideApplicationInstructions();
    // The add button's action: asks the delegate for the applications that can be added.
    void addAppScore();
    // Fills the menu with the applications sorted by name and pops it up below the add button.
    void displayAvailableApplications(std::vector<PMKAppData> applications);
    void deleteAppCount(const std::shared_ptr<PMKAppCount>& appCount);
    // The row of the list's last context menu; none when the click was beside the rows.
    std::shared_ptr<PMKAppCount> appCountClickedOn() const;

    QLabel* instructionView() const { return instructionView_; }
    PMKAppScoresTableView* appScoresTableView() const { return appScoresTableView_; }
    PMKAppCountsModel* appCountsModel() const { return appCountsModel_; }
    QToolButton* addAppScoreButton() const { return addAppScoreButton_; }
    PMKAvailableAppsMenu* availableAppsMenu() const { return availableAppsMenu_; }
    QMenu* rowMenu() const { return rowMenu_; }
    const std::vector<PMKAppData>& availableApps() const { return availableApps_; }

    // Opens the list's context menu as for a click at the point (in the list's viewport).
    void showRowMenuAt(const QPoint& point, bool execute = true);

private:
    void deleteSelectionFromTableView(PMKAppScoresTableView& tableView) override;
    void availableAppsMenuDidSelectApplicationAtIndex(PMKAvailableAppsMenu& menu, qsizetype index) override;
    void availableAppsMenuDidSelectAppsAtURLs(PMKAvailableAppsMenu& menu, const QStringList& paths) override;
    void resizeColumns();

    PMKApplicationScoresViewControllerDelegate* delegate_ = nullptr;
    QLabel* instructionView_;
    PMKAppScoresTableView* appScoresTableView_;
    PMKAppCountsModel* appCountsModel_;
    QToolButton* addAppScoreButton_;
    PMKAvailableAppsMenu* availableAppsMenu_;
    QMenu* rowMenu_;
    QAction* removeItem_;
    std::vector<PMKAppData> availableApps_;
    int clickedRow_ = -1;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
