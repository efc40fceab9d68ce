#pragma once

#include "Analytics/AppCounts/AppEventSource.h"
#include "Analytics/AppCounts/AppViewModel.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

namespace Analytics {

// The application table: a tick box with the icon and name, and the words over the range. Ticking
// reports through the handler; the rows change only when new view models are shown. Main thread only.
class AppTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { applicationColumn = 0, wordsColumn = 1, columnCount_ = 2 };
    // The words as a number, for sorting (the shown text groups digits as the locale does).
    static constexpr int wordsRole = Qt::UserRole + 1;

    explicit AppTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Updates rows in place when the same applications come in the same order, else resets.
    void setAppViewModels(const std::vector<AppViewModel>& models);
    const std::vector<AppViewModel>& appViewModels() const { return rows_; }
    void setDidChangeAppEnablement(AppEventSource::DidChangeAppEnablement handler) {
        didChangeAppEnablement_ = std::move(handler);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<AppViewModel> rows_;
    std::vector<QIcon> icons_;
    AppEventSource::DidChangeAppEnablement didChangeAppEnablement_;
};

} // namespace Analytics
