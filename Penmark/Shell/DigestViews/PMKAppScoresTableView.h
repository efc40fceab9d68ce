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

    void setTableDelegate(PMKAppScoresTableViewDelegate* delegate) { tableDelegate_ = delegate; }
    void deleteSelectedRow(PMKAppScoresTableViewDelegate& delegate);
    bool noRowSelected() const;
    int selectedRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PMKAppScoresTableViewDelegate* tableDelegate_ = nullptr;
};
