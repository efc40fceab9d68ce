#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace Watchpanel {

// Orders the outline for the user: groups before ungrouped files, then by title without regard to case
// (numbers in titles by their value, so "Chapter 2" comes before "Chapter 10") or by word count. Main
// thread only.
class TitleSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TitleSortProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator collator_;
};

} // namespace Watchpanel
