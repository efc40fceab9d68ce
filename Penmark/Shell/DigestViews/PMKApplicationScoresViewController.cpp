#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewController.h"

#include "Penmark/Shell/DigestViews/PMKAppCountsModel.h"
#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"
#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewControllerDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

PMKApplicationScoresViewController::PMKApplicationScoresViewController(
    PMKAvailableAppsMenu::DesktopFileChooser chooseDesktopFiles, QWidget* parent)
    : QWidget(parent), instructionView_(new QLabel(
                           tr("Add the applications you write in with the + button below. Penmark then "
                              "counts your words in each of them."),
                           this)),
      appScoresTableView_(new PMKAppScoresTableView(this)), appCountsModel_(new PMKAppCountsModel(this)),
      addAppScoreButton_(new QToolButton(this)),
      availableAppsMenu_(new PMKAvailableAppsMenu(
          std::move(chooseDesktopFiles), [this] { return watchedApplicationIds(); }, this)),
      rowMenu_(new QMenu(this)), removeItem_(nullptr) {
    setObjectName(QStringLiteral("PMKApplicationScoresViewController"));
    instructionView_->setObjectName(QStringLiteral("instructionView"));
    instructionView_->setWordWrap(true);
    instructionView_->setAlignment(Qt::AlignCenter);
    instructionView_->setForegroundRole(QPalette::PlaceholderText);
    instructionView_->setMargin(16);
    instructionView_->hide();

    appScoresTableView_->setModel(appCountsModel_);
    appScoresTableView_->setTableDelegate(this);
    connect(appScoresTableView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { showRowMenuAt(point); });

    removeItem_ = rowMenu_->addAction(tr("Stop Watching and Delete Its Records"));
    removeItem_->setObjectName(QStringLiteral("removeAppItem"));
    connect(removeItem_, &QAction::triggered, this, [this] {
        if (const auto row = appCountClickedOn()) {
            deleteAppCount(row);
        }
    });

    addAppScoreButton_->setObjectName(QStringLiteral("addAppScoreButton"));
    addAppScoreButton_->setText(QStringLiteral("+"));
    addAppScoreButton_->setToolTip(tr("Watch another application"));
    addAppScoreButton_->setAccessibleName(tr("Watch another application"));
    addAppScoreButton_->setAutoRaise(true);
    connect(addAppScoreButton_, &QToolButton::clicked, this, [this] { addAppScore(); });
    availableAppsMenu_->setAppsMenuDelegate(this);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(addAppScoreButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(instructionView_, 1);
    layout->addWidget(appScoresTableView_, 1);
    layout->addLayout(buttons);
}

void PMKApplicationScoresViewController::displayAppCounts(const PMKAppCounts& appCounts) {
    if (appCounts.empty()) {
        showApplicationInstructions();
    }
    appCountsModel_->setAppCounts(appCounts);
    resizeColumns();
}

QSet<QString> PMKApplicationScoresViewController::watchedApplicationIds() const {
    QSet<QString> identifiers;
    for (const auto& appCount : appCountsModel_->appCounts()) {
        identifiers.insert(appCount->identifier());
    }
    return identifiers;
}

void PMKApplicationScoresViewController::showApplicationInstructions() {
    instructionView_->show();
    appScoresTableView_->hide();
}

void PMKApplicationScoresViewController::hideApplicationInstructions() {
    instructionView_->hide();
    appScoresTableView_->show();
}

void PMKApplicationScoresViewController::addAppScore() {
    if (delegate_ != nullptr) {
        delegate_->applicationScoresViewControllerWillDisplayAvailableApps(*this);
    }
}

void PMKApplicationScoresViewController::displayAvailableApplications(std::vector<PMKAppData> applications) {
    std::stable_sort(applications.begin(), applications.end(), [](const PMKAppData& a, const PMKAppData& b) {
        return a.name().compare(b.name(), Qt::CaseInsensitive) < 0;
    });
    availableApps_ = std::move(applications);
    availableAppsMenu_->fillMenuWithApplications(availableApps_);
    const QPoint below = addAppScoreButton_->mapToGlobal(QPoint(0, addAppScoreButton_->height()));
    availableAppsMenu_->popup(below);
}

void PMKApplicationScoresViewController::availableAppsMenuDidSelectApplicationAtIndex(PMKAvailableAppsMenu&,
                                                                                      qsizetype index) {
    if (index < 0 || static_cast<std::size_t>(index) >= availableApps_.size()) {
        return;
    }
    const PMKAppData appData = availableApps_[static_cast<std::size_t>(index)];
    hideApplicationInstructions();
    appCountsModel_->addAppCount(PMKAppCount::appCountWithAppData(appData, 0));
    resizeColumns();
    availableApps_.erase(availableApps_.begin() + index);
    if (delegate_ != nullptr) {
        delegate_->applicationScoresViewControllerDidSelectApplication(*this, appData);
    }
}

void PMKApplicationScoresViewController::availableAppsMenuDidSelectAppsAtURLs(PMKAvailableAppsMenu&,
                                                                              const QStringList& paths) {
    hideApplicationInstructions();
    if (delegate_ != nullptr) {
        delegate_->applicationScoresViewControllerDidSelectAppsAtURLs(*this, paths);
    }
}

void PMKApplicationScoresViewController::deleteSelectionFromTableView(PMKAppScoresTableView& tableView) {
    if (const auto row = appCountsModel_->appCountAt(tableView.selectedRow())) {
        deleteAppCount(row);
    }
}

std::shared_ptr<PMKAppCount> PMKApplicationScoresViewController::appCountClickedOn() const {
    return clickedRow_ == -1 ? nullptr : appCountsModel_->appCountAt(clickedRow_);
}

void PMKApplicationScoresViewController::showRowMenuAt(const QPoint& point, bool execute) {
    clickedRow_ = appScoresTableView_->indexAt(point).row();
    removeItem_->setEnabled(clickedRow_ != -1);
    if (execute) {
        // Not exec(): the panel may close while the menu is up, and no loop of it may run on the stack
        // above this list's code.
        rowMenu_->popup(appScoresTableView_->viewport()->mapToGlobal(point));
    }
}

void PMKApplicationScoresViewController::deleteAppCount(const std::shared_ptr<PMKAppCount>& appCount) {
    if (!appCount || delegate_ == nullptr) {
        return;
    }
    if (!delegate_->applicationScoresViewControllerMayRemoveAppWithData(*this, appCount->appData())) {
        return;
    }
    const QString identifier = appCount->identifier();
    appCountsModel_->removeAppCount(appCount);
    clickedRow_ = -1;
    delegate_->applicationScoresViewControllerDidRemoveApplicationWithIdentifier(*this, identifier);
}

void PMKApplicationScoresViewController::resizeColumns() {
    auto* header = appScoresTableView_->horizontalHeader();
    header->setSectionResizeMode(PMKAppCountsModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(PMKAppCountsModel::CountColumn, QHeaderView::ResizeToContents);
}

void PMKApplicationScoresViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeColumns();
}
