#include "Penmark/Shell/DigestViews/PMKAppCountsModel.h"

#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <algorithm>

bool PMKAppCountsModel::precedes(const PMKAppCount& a, const PMKAppCount& b) {
    if (a.count() != b.count()) {
        return a.count() > b.count();
    }
    return a.name().compare(b.name(), Qt::CaseInsensitive) < 0;
}

void PMKAppCountsModel::setAppCounts(PMKAppCounts appCounts) {
    beginResetModel();
    appCounts_ = std::move(appCounts);
    std::stable_sort(appCounts_.begin(), appCounts_.end(),
                     [](const auto& a, const auto& b) { return precedes(*a, *b); });
    endResetModel();
}

void PMKAppCountsModel::addAppCount(std::shared_ptr<PMKAppCount> appCount) {
    auto rows = appCounts_;
    rows.push_back(std::move(appCount));
    setAppCounts(std::move(rows));
}

void PMKAppCountsModel::removeAppCount(const std::shared_ptr<PMKAppCount>& appCount) {
    const auto found = std::find(appCounts_.begin(), appCounts_.end(), appCount);
    if (found == appCounts_.end()) {
        return;
    }
    const int row = static_cast<int>(found - appCounts_.begin());
    beginRemoveRows({}, row, row);
    appCounts_.erase(found);
    endRemoveRows();
}

std::shared_ptr<PMKAppCount> PMKAppCountsModel::appCountAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return appCounts_[static_cast<std::size_t>(row)];
}

int PMKAppCountsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(appCounts_.size());
}

int PMKAppCountsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PMKAppCountsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A row is read out by its application's name, never by its number.
    if (orientation == Qt::Vertical && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        const auto appCount = appCountAt(section);
        return appCount ? QVariant(appCount->name()) : QVariant();
    }
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case NameColumn:
        return tr("Application");
    case CountColumn:
        return tr("Words today");
    default:
        return {};
    }
}

QVariant PMKAppCountsModel::data(const QModelIndex& index, int role) const {
    const auto appCount = index.isValid() && index.model() == this ? appCountAt(index.row()) : nullptr;
    if (!appCount) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? QVariant(appCount->name())
                                            : QVariant(QLocale().toString(appCount->count()));
    case Qt::ToolTipRole:
        return index.column() == NameColumn ? QVariant(appCount->name()) : QVariant();
    case Qt::DecorationRole:
        if (index.column() == NameColumn && !appCount->icon().isNull()) {
            QIcon icon;
            for (const QImage& picture : appCount->icon().representations()) {
                icon.addPixmap(QPixmap::fromImage(picture));
            }
            return icon;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == CountColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                             : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case IdentifierRole:
        return appCount->identifier();
    default:
        return {};
    }
}
