#pragma once

#include "Analytics/AppCounts/AppEventSource.h"
#include "Analytics/AppCounts/AppViewModel.h"

#include <QWidget>

class QLabel;
class QStackedLayout;
class QTableView;

namespace Analytics {

class AppTableModel;

// The table of applications with words in the range; an empty range says so. Main thread only.
class AppTableViewController : public QWidget {
    Q_OBJECT

public:
    explicit AppTableViewController(QWidget* parent = nullptr);

    void displayAppViewModels(const std::vector<AppViewModel>& models);
    void setDidChangeAppEnablement(AppEventSource::DidChangeAppEnablement handler);

    QTableView* tableView() const { return tableView_; }
    AppTableModel* model() const { return model_; }

private:
    AppTableModel* model_;
    QTableView* tableView_;
    QLabel* emptyLabel_;
    QStackedLayout* stack_;
};

} // namespace Analytics
