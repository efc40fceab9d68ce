#pragma once

#include "Penmark/Shell/DayData/PMKAppCount.h"

#include <QAbstractTableModel>

// The rows of the digest's application list: the most words first, then by name regardless of case.
// Column 0 holds the name with the icon, column 1 the number of words. Main thread only.
class PMKAppCountsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn = 0, CountColumn = 1, ColumnCount = 2 };
    // The row's identifier.
    static constexpr int IdentifierRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setAppCounts(PMKAppCounts appCounts);
    // Appends a row and sorts again.
    void addAppCount(std::shared_ptr<PMKAppCount> appCount);
    void removeAppCount(const std::shared_ptr<PMKAppCount>& appCount);
    const PMKAppCounts& appCounts() const { return appCounts_; }
    std::shared_ptr<PMKAppCount> appCountAt(int row) const;

    void setIconSize(int iconSize) { iconSize_ = iconSize; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The columns' names, which screen readers say though the list shows no header.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The order of the rows.
    static bool precedes(const PMKAppCount& a, const PMKAppCount& b);

private:
    PMKAppCounts appCounts_;
    int iconSize_ = 32;
};
