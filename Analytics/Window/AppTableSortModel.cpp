#include "Analytics/Window/AppTableSortModel.h"

#include "Analytics/Window/AppTableModel.h"
#include "Platform/Collation/ReadableOrder.h"

namespace Analytics {

AppTableSortModel::AppTableSortModel(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(ReadableOrder::collator()) {
    setDynamicSortFilter(true);
}

bool AppTableSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.column() == AppTableModel::wordsColumn) {
        const auto leftWords = left.data(AppTableModel::wordsRole).toLongLong();
        const auto rightWords = right.data(AppTableModel::wordsRole).toLongLong();
        if (leftWords != rightWords) {
            return leftWords < rightWords;
        }
    } else if (const int order = collator_.compare(left.data(Qt::DisplayRole).toString(),
                                                   right.data(Qt::DisplayRole).toString());
               order != 0) {
        return order < 0;
    }
    return left.row() < right.row();
}

} // namespace Analytics
