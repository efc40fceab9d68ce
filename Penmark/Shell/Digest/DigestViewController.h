#pragma once

#include "Penmark/Shell/Digest/DisplaysDigest.h"
#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewControllerDelegate.h"
#include "Penmark/Shell/DigestViews/PMKAvailableAppsMenu.h"

#include <QWidget>

class QLabel;
class MenuButton;
class PMKApplicationScoresViewController;
class PMKHandlesDigestModuleEvents;
class PMKTotalsViewController;
class QMenu;
class QToolButton;

// The digest "DigestViewController": today's total with its hourly chart, the watched applications with
// today's words, and the buttons to the history, the statistics, the file monitoring and the context
// menu. Made anew for every opening. Main thread only.
class DigestViewController final : public QWidget,
                                   public DisplaysDigest,
                                   private PMKApplicationScoresViewControllerDelegate {
    Q_OBJECT

public:
    DigestViewController(PMKHandlesDigestModuleEvents* eventHandler,
                         PMKAvailableAppsMenu::DesktopFileChooser chooseDesktopFiles,
                         QWidget* parent = nullptr);

    // Asks for the first content.
    void awakeFromNib();
    void setMenu(QMenu* menu);

    void displayDayCountData(std::shared_ptr<PMKDayCountData> dayCountData) override;
    void displayAvailableApplications(std::vector<PMKAppData> applications) override;
    void displayAllApplicationsTotal(quint64 total) override;
    QLabel* allApplicationsTotalLabel() const { return allApplicationsTotalLabel_; }
    void displayPerApplicationNotice(const QString& notice) override;
    QLabel* perApplicationNoticeLabel() const { return perApplicationNoticeLabel_; }

    PMKTotalsViewController* totalsViewController() const { return totalsViewController_; }
    PMKApplicationScoresViewController* applicationScoresViewController() const {
        return applicationScoresViewController_;
    }
    MenuButton* menuButton() const { return menuButton_; }
    QToolButton* historyButton() const { return historyButton_; }
    QToolButton* statisticsButton() const { return statisticsButton_; }
    QToolButton* fileMonitoringButton() const { return fileMonitoringButton_; }

private:
    void
    applicationScoresViewControllerWillDisplayAvailableApps(PMKApplicationScoresViewController&) override;
    void applicationScoresViewControllerDidSelectApplication(PMKApplicationScoresViewController&,
                                                             const PMKAppData& appData) override;
    void applicationScoresViewControllerDidSelectAppsAtURLs(PMKApplicationScoresViewController&,
                                                            const QStringList& paths) override;
    void
    applicationScoresViewControllerDidRemoveApplicationWithIdentifier(PMKApplicationScoresViewController&,
                                                                      const QString& identifier) override;
    bool applicationScoresViewControllerMayRemoveAppWithData(PMKApplicationScoresViewController&,
                                                             const PMKAppData& appData) override;
    QToolButton* addWindowButton(const QString& title, const char* objectName);

    PMKHandlesDigestModuleEvents* eventHandler_;
    PMKTotalsViewController* totalsViewController_;
    PMKApplicationScoresViewController* applicationScoresViewController_;
    MenuButton* menuButton_;
    QLabel* allApplicationsTotalLabel_;
    QLabel* perApplicationNoticeLabel_;
    QToolButton* historyButton_;
    QToolButton* statisticsButton_;
    QToolButton* fileMonitoringButton_;
};
