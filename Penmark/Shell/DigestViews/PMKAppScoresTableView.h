#pragma once

#include <QTableView>

class PMKAppScoresTableViewDelegate;

// The digest's list of applications: no headers or grid, whole rows selected. The Delete key (or
// Backspace) asks the delegate to remove the selected row, and beeps when no row is selected; the key
// then goes on to the table. Main thread only.
class PMKAppScoresTableView final : public QTableView {
    Q_OBJECT

public:
    explicit PMKAppScoresTableView(QWidget* parent = nullptr);

    // Rows shown without scrolling: the list grows with its applications from the fewest to the most, then
    // scrolls. Where the screen is too small for that and the rest of the digest, the list gives way
    // first, down to its least rows, and scrolls.
    static constexpr int fewestRowsShown = 5;
    static constexpr int mostRowsShown = 10;
    static constexpr int leastRowsShown = 2;

    void setTableDelegate(PMKAppScoresTableViewDelegate* delegate) { tableDelegate_ = delegate; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel* model) override;
    void deleteSelectedRow(PMKAppScoresTableViewDelegate& delegate);
    bool noRowSelected() const;
    int selectedRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    int rowsToShow() const;
    void fitRows();

    PMKAppScoresTableViewDelegate* tableDelegate_ = nullptr;
};
