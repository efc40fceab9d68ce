#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"

#include "Penmark/Shell/DigestViews/PMKAppScoresTableViewDelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

PMKAppScoresTableView::PMKAppScoresTableView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("appScoresTableView"));
    setAccessibleName(tr("Watched applications"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrow keys move between its rows.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list cut short by a small screen scrolls to its very end, the last row whole.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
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

QModelIndex PMKAppScoresTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // A list of rows: Home and End go to the first and the last application, as in any list.
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model() != nullptr &&
        model()->rowCount() > 0) {
        return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, 0);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

int PMKAppScoresTableView::rowsToShow() const {
    // The digest's window keeps within the screen: where the screen is too small for these rows and the
    // rest of the digest, the list gives way down to its least rows and scrolls.
    return std::clamp(model() != nullptr ? model()->rowCount() : 0, fewestRowsShown, mostRowsShown);
}

QSize PMKAppScoresTableView::sizeHint() const {
    QSize hint = QTableView::sizeHint();
    hint.setHeight(rowsToShow() * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
    return hint;
}

QSize PMKAppScoresTableView::minimumSizeHint() const {
    QSize hint = QTableView::minimumSizeHint();
    hint.setHeight(leastRowsShown * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
    return hint;
}

void PMKAppScoresTableView::fitRows() {
    // A new wanted height: the digest's window takes its new size from it.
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
