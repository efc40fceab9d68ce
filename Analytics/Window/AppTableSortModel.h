#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace Analytics {

// The application table as the user sorts it with a click on a column's header: names as people read
// them (case ignored, numbers by value, English rules under the C locale), words by their number. Equal
// rows keep the table's own order. Main thread only.
class AppTableSortModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit AppTableSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator collator_;
};

} // namespace Analytics
