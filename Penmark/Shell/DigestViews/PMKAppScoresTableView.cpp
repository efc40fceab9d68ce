#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"

#include "Penmark/Shell/DigestViews/PMKAppScoresTableViewDelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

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

int PMKAppScoresTableView::rowsToShow() const {
    int rows = std::clamp(model() != nullptr ? model()->rowCount() : 0, fewestRowsShown, mostRowsShown);
    // Never taller than half the screen: a small or scaled screen scrolls sooner.
    if (const QScreen* shown = screen(); shown != nullptr) {
        const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
        rows = std::clamp(shown->availableGeometry().height() / 2 / rowHeight, fewestRowsShown, rows);
    }
    return rows;
}

QSize PMKAppScoresTableView::sizeHint() const {
    QSize hint = QTableView::sizeHint();
    hint.setHeight(rowsToShow() * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
    return hint;
}

void PMKAppScoresTableView::fitRows() {
    // The list's least height holds the rows to show, so the digest grows with them.
    setMinimumHeight(rowsToShow() * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
    updateGeometry();
}

void PMKAppScoresTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    if (model == nullptr) {
        return;
    }
    // A row more or less asks the digest for another height.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model, signal, this, [this] { fitRows(); });
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitRows(); });
    fitRows();
}
