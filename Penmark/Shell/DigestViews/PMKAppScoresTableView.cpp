#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"

#include "Penmark/Shell/DigestViews/PMKAppScoresTableViewDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

PMKAppScoresTableView::PMKAppScoresTableView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("appScoresTableView"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrow keys move between its rows.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(32, 32));
    setFrameShape(QFrame::NoFrame);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(40);
    horizontalHeader()->setStretchLastSection(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

int PMKAppScoresTableView::selectedRow() const {
    const auto rows = selectionModel() != nullptr ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.front().row();
}

bool PMKAppScoresTableView::noRowSelected() const {
    return selectedRow() == -1;
}

void PMKAppScoresTableView::deleteSelectedRow(PMKAppScoresTableViewDelegate& delegate) {
    if (noRowSelected()) {
        QApplication::beep();
        return;
    }
    delegate.deleteSelectionFromTableView(*this);
}

void PMKAppScoresTableView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && tableDelegate_ != nullptr) {
        deleteSelectedRow(*tableDelegate_);
    }
    QTableView::keyPressEvent(event);
}
