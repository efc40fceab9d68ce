#include "Analytics/Window/AppTableViewController.h"

#include "Analytics/Window/AppTableModel.h"
#include "Analytics/Window/AppTableSortModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedLayout>
#include <QTableView>

namespace Analytics {

AppTableViewController::AppTableViewController(QWidget* parent)
    : QWidget(parent), model_(new AppTableModel(this)), tableView_(new QTableView(this)),
      emptyLabel_(new QLabel(tr("No words were counted on these days."), this)),
      stack_(new QStackedLayout(this)) {
    tableView_->setObjectName(QStringLiteral("appTable"));
    auto* sorted = new AppTableSortModel(this);
    sorted->setSourceModel(model_);
    tableView_->setModel(sorted);
    // A click on a header sorts by that column; the table opens in the order of names.
    tableView_->setSortingEnabled(true);
    tableView_->sortByColumn(AppTableModel::applicationColumn, Qt::AscendingOrder);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move between its rows, Space ticks.
    tableView_->setTabKeyNavigation(false);
    tableView_->setShowGrid(false);
    tableView_->setAlternatingRowColors(true);
    tableView_->setWordWrap(false);
    tableView_->setTextElideMode(Qt::ElideRight);
    tableView_->setIconSize(QSize(20, 20));
    tableView_->verticalHeader()->hide();
    tableView_->horizontalHeader()->setSectionResizeMode(AppTableModel::applicationColumn,
                                                         QHeaderView::Stretch);
    tableView_->horizontalHeader()->setSectionResizeMode(AppTableModel::wordsColumn,
                                                         QHeaderView::ResizeToContents);
    tableView_->horizontalHeader()->setHighlightSections(false);
    tableView_->setAccessibleName(tr("Applications"));

    emptyLabel_->setObjectName(QStringLiteral("emptyTableLabel"));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setForegroundRole(QPalette::PlaceholderText);
    emptyLabel_->setMargin(12);

    stack_->addWidget(tableView_);
    stack_->addWidget(emptyLabel_);
    stack_->setCurrentWidget(emptyLabel_);
}

void AppTableViewController::displayAppViewModels(const std::vector<AppViewModel>& models) {
    model_->setAppViewModels(models);
    stack_->setCurrentWidget(models.empty() ? static_cast<QWidget*>(emptyLabel_) : tableView_);
}

void AppTableViewController::setDidChangeAppEnablement(AppEventSource::DidChangeAppEnablement handler) {
    model_->setDidChangeAppEnablement(std::move(handler));
}

} // namespace Analytics
