#include "Analytics/Window/AppTableModel.h"

#include "Platform/Workspace/ThemeIcon.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QPixmap>

namespace Analytics {

namespace {
QIcon iconOf(const Icon& icon) {
    QIcon result;
    for (const QImage& representation : icon.image.representations()) {
        if (representation.width() > 1) {
            result.addPixmap(QPixmap::fromImage(representation));
        }
    }
    if (result.isNull()) {
        result = ThemeIcon::fromTheme(QStringLiteral("application-x-executable"));
    }
    return result;
}

bool sameApplications(const std::vector<AppViewModel>& a, const std::vector<AppViewModel>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const AppViewModel& x, const AppViewModel& y) { return x.appID == y.appID; });
}
} // namespace

void AppTableModel::setAppViewModels(const std::vector<AppViewModel>& models) {
    if (sameApplications(rows_, models)) {
        rows_ = models;
        if (!rows_.empty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
        }
        return;
    }
    beginResetModel();
    rows_ = models;
    icons_.clear();
    for (const AppViewModel& row : rows_) {
        icons_.push_back(iconOf(row.icon));
    }
    endResetModel();
}

int AppTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AppTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant AppTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const AppViewModel& row = rows_[static_cast<std::size_t>(index.row())];
    // An unticked application is left out of the chart and the figures: its row is dimmed.
    if (role == Qt::ForegroundRole && !row.isEnabled) {
        return QGuiApplication::palette().brush(QPalette::PlaceholderText);
    }
    if (index.column() == applicationColumn) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return row.name;
        case Qt::DecorationRole:
            return icons_[static_cast<std::size_t>(index.row())];
        case Qt::CheckStateRole:
            return row.isEnabled ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }
    if (role == wordsRole) {
        return QVariant::fromValue(static_cast<qlonglong>(row.count));
    }
    if (role == Qt::DisplayRole) {
        return QLocale().toString(row.count);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

bool AppTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != applicationColumn ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    const AppID appID = rows_[static_cast<std::size_t>(index.row())].appID;
    if (didChangeAppEnablement_) {
        didChangeAppEnablement_(appID, value.value<Qt::CheckState>() == Qt::Checked);
    }
    return true;
}

Qt::ItemFlags AppTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == applicationColumn) {
        result |= Qt::ItemIsUserCheckable;
    }
    return result;
}

QVariant AppTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A row is read out by its application's name, never by its number.
    if (orientation == Qt::Vertical) {
        return (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0 &&
                       section < static_cast<int>(rows_.size())
                   ? QVariant(rows_[static_cast<std::size_t>(section)].name)
                   : QVariant();
    }
    if (role == Qt::DisplayRole) {
        return section == applicationColumn ? tr("Application") : tr("Words");
    }
    // Counts sort most first at the first click, names from A.
    if (role == Qt::InitialSortOrderRole) {
        return section == wordsColumn ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    if (role == Qt::TextAlignmentRole && section == wordsColumn) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

} // namespace Analytics
