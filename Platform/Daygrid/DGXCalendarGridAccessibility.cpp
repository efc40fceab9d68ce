#include "Platform/Daygrid/DGXCalendarGridAccessibility.h"

#include "Platform/Daygrid/DGXCalendarGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace {

class DayTableInterface;

// One cell of the day table, by its row and column in the table's model (the first row names the
// week's days). It reads what the cell shows when asked, so it stays right when the month changes.
class DayCellInterface final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DayCellInterface(QTableView* view, DGXCalendarGrid* grid, int row, int column)
        : view_(view), grid_(grid), row_(row), column_(column) {}

    bool isValid() const override { return !view_.isNull() && !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override {
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid()) {
            return {};
        }
        if (isHeader()) {
            auto* table = parent();
            return table != nullptr ? table->tableInterface()->columnDescription(column_) : QString();
        }
        const QDate day = grid_->dateForCell(row_, column_);
        return day.isValid() ? grid_->accessibleTextForDate(day) : QString();
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect cell = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex cell = index();
        if (!view_->isVisible()) {
            state.invisible = true;
        }
        if (isHeader()) {
            return state;
        }
        const Qt::ItemFlags flags = view_->model()->flags(cell);
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.focusable = state.selectable;
        state.selected = isSelected();
        state.focused = view_->hasFocus() && view_->currentIndex() == cell;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override {
        return isValid() && !isHeader() && view_->selectionModel() != nullptr &&
               view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return view_->model()->index(row_, column_); }
    // The model's rows above the six weeks name the week's days.
    int firstDayRow() const { return view_->model()->rowCount() - 6; }
    bool isHeader() const { return isValid() && row_ < firstDayRow(); }

    QPointer<QTableView> view_;
    QPointer<DGXCalendarGrid> grid_;
    int row_;
    int column_;
};

// The grid's day table: a table whose children are its cells, row by row, in the order Qt's item views
// number them in their focus events.
class DayTableInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    DayTableInterface(QTableView* view, DGXCalendarGrid* grid)
        : QAccessibleWidget(view, QAccessible::Table), grid_(grid) {}

    ~DayTableInterface() override {
        for (const QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    int childCount() const override { return rowCount() * columnCount(); }

    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (columns == 0 || index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (const auto kept = cells_.constFind(index); kept != cells_.cend()) {
            return QAccessible::accessibleInterface(kept.value());
        }
        auto* cell = new DayCellInterface(view(), grid_, index / columns, index % columns);
        cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->parent() == nullptr || child->parent()->object() != view()) {
            return -1;
        }
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell == nullptr ? -1 : cell->rowIndex() * columnCount() + cell->columnIndex();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
            return nullptr;
        }
        return child(row * columnCount() + column);
    }
    int rowCount() const override { return view()->model() != nullptr ? view()->model()->rowCount() : 0; }
    int columnCount() const override {
        return view()->model() != nullptr ? view()->model()->columnCount() : 0;
    }
    // The week's day the column holds, named in full.
    QString columnDescription(int column) const override {
        const QDate day = grid_.isNull() ? QDate() : grid_->dateForCell(rowCount() - 6, column);
        return day.isValid() ? grid_->locale().dayName(day.dayOfWeek(), QLocale::LongFormat) : QString();
    }
    QString rowDescription(int) const override { return {}; }

    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (view()->selectionModel() != nullptr) {
            for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
                if (auto* cell = cellAt(index.row(), index.column())) {
                    cells.append(cell);
                }
            }
        }
        return cells;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    // A day is chosen alone: no row or column is ever selected whole.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The table keeps its size (the day names and six weeks); its cells read the model when asked.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<DGXCalendarGrid> grid_;
    mutable QHash<int, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> DayCellInterface::columnHeaderCells() const {
    if (!isValid() || isHeader() || firstDayRow() == 0) {
        return {};
    }
    auto* table = QAccessible::queryAccessibleInterface(view_);
    auto* header = table != nullptr && table->tableInterface() != nullptr
                       ? table->tableInterface()->cellAt(0, column_)
                       : nullptr;
    return header != nullptr ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* dayTableFactory(const QString& className, QObject* object) {
    // Asked first with the object's own class: the table inside a DGXCalendarGrid, whatever Qt calls it.
    if (object == nullptr || className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    auto* view = qobject_cast<QTableView*>(object);
    auto* grid = view != nullptr ? qobject_cast<DGXCalendarGrid*>(view->parent()) : nullptr;
    return grid != nullptr ? new DayTableInterface(view, grid) : nullptr;
}

} // namespace

namespace DGXCalendarGridAccessibility {

void install(QTableView& days) {
    static const bool installed = [] {
        QAccessible::installFactory(&dayTableFactory);
        return true;
    }();
    static_cast<void>(installed);
    // With a screen reader on, Qt makes its own interface of the table while the calendar is built, before
    // the grid around it is one: it goes, and the next question makes the grid's.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&days);
    if (made != nullptr && dynamic_cast<DayTableInterface*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace DGXCalendarGridAccessibility
