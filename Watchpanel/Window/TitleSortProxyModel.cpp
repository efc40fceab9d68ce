#include "Watchpanel/Window/TitleSortProxyModel.h"

#include "Platform/Collation/ReadableOrder.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"

namespace Watchpanel {

TitleSortProxyModel::TitleSortProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(ReadableOrder::collator()) {
    setSortRole(FileMonitorTreeModel::sortRole);
    setDynamicSortFilter(true);
}

bool TitleSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const bool leftIsGroup = left.data(FileMonitorTreeModel::isGroupRole).toBool();
    const bool rightIsGroup = right.data(FileMonitorTreeModel::isGroupRole).toBool();
    if (leftIsGroup != rightIsGroup) {
        // Groups first in either direction of the sort.
        return (sortOrder() == Qt::AscendingOrder) == leftIsGroup;
    }
    if (left.column() == FileMonitorTreeModel::wordsColumn) {
        const auto leftCount = left.data(sortRole()).toULongLong();
        const auto rightCount = right.data(sortRole()).toULongLong();
        if (leftCount != rightCount) {
            return leftCount < rightCount;
        }
    }
    const QString leftTitle =
        left.siblingAtColumn(FileMonitorTreeModel::titleColumn).data(sortRole()).toString();
    const QString rightTitle =
        right.siblingAtColumn(FileMonitorTreeModel::titleColumn).data(sortRole()).toString();
    if (const int order = collator_.compare(leftTitle, rightTitle); order != 0) {
        return order < 0;
    }
    // Equal titles keep one order, whatever order the rows arrived in.
    return left.data(FileMonitorTreeModel::identifierRole).toString() <
           right.data(FileMonitorTreeModel::identifierRole).toString();
}

} // namespace Watchpanel
