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

    // Rows shown without scrolling: the list grows with its applications from the fewest to the most (and
    // to half the screen's height at most), then scrolls.
    static constexpr int fewestRowsShown = 5;
    static constexpr int mostRowsShown = 10;

    void setTableDelegate(PMKAppScoresTableViewDelegate* delegate) { tableDelegate_ = delegate; }
    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;
    void deleteSelectedRow(PMKAppScoresTableViewDelegate& delegate);
    bool noRowSelected() const;
    int selectedRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rowsToShow() const;
    void fitRows();

    PMKAppScoresTableViewDelegate* tableDelegate_ = nullptr;
};
