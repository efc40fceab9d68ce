#include "Platform/Daygrid/DGXCalendarGrid.h"

#include "Platform/Daygrid/DGXCalendarGridAccessibility.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

DGXCalendarGrid::DGXCalendarGrid(DGXProvidesCalendarObjects& objectProvider, QWidget* parent)
    : QCalendarWidget(parent), objectProvider_(objectProvider) {
    setObjectName(QStringLiteral("calendarGrid"));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    // Room for two lines in every day's cell and one in the row of the week's names, which keeps that
    // height while the weeks share the rest: all six weeks stay in sight in a window made to fit a small
    // screen or a large scale (960x540 at scale 2 on 1920x1080).
    if (auto* view = findChild<QTableView*>()) {
        const int line = fontMetrics().height();
        view->verticalHeader()->setMinimumSectionSize(line + 6);
        view->verticalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        view->verticalHeader()->resizeSection(0, line + 6);
        view->setMinimumHeight(line + 6 + 6 * (2 * line + 4));
        view->setMinimumWidth(7 * fontMetrics().horizontalAdvance(QStringLiteral("00,000 w")));
    }
    // The month's arrows carry only a picture: screen readers need their names.
    if (auto* previous = findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        previous->setAccessibleName(tr("Previous Month"));
        previous->setToolTip(tr("Previous Month"));
    }
    if (auto* next = findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        next->setAccessibleName(tr("Next Month"));
        next->setToolTip(tr("Next Month"));
    }
    if (auto* view = findChild<QTableView*>()) {
        DGXCalendarGridAccessibility::install(*view);
        view->setAccessibleName(tr("Days"));
    }
    applyWeekdayColours();
    applyRange();
    connect(this, &QCalendarWidget::currentPageChanged, this, &DGXCalendarGrid::describeMonth);
    connect(this, &QCalendarWidget::selectionChanged, this, &DGXCalendarGrid::describeMonth);
}

void DGXCalendarGrid::showEvent(QShowEvent* event) {
    QCalendarWidget::showEvent(event);
    describeMonth();
}

void DGXCalendarGrid::describeMonth() {
    QStringList days;
    const QDate first(yearShown(), monthShown(), 1);
    for (QDate date = first; date.isValid() && date.month() == first.month(); date = date.addDays(1)) {
        if (date < minimumDate() || date > maximumDate()) {
            continue;
        }
        const auto object = objectForDate(date);
        const QString text = object ? object->cellAccessibleText() : QString();
        if (!text.isEmpty()) {
            days << tr("%1: %2", "a day, then its line")
                        .arg(locale().toString(date, QLocale::LongFormat), text);
        }
    }
    const QString description =
        days.isEmpty() ? tr("No records this month") : days.join(QStringLiteral("; "));
    setAccessibleDescription(description);
    if (auto* view = findChild<QTableView*>()) {
        view->setAccessibleDescription(description);
    }
}

QDate DGXCalendarGrid::dateForCell(int row, int column) const {
    const auto* view = findChild<QTableView*>();
    const QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) {
        return {};
    }
    // The six weeks fill the model's last rows and last seven columns; the cells give their day's number
    // alone. The first cell that says 1 is the first of the month shown (the days before it are the
    // previous month's last week at most), and the cells run on day by day from it.
    const int firstRow = model->rowCount() - 6;
    const int firstColumn = model->columnCount() - 7;
    if (row < firstRow || column < firstColumn || row >= model->rowCount() ||
        column >= model->columnCount()) {
        return {};
    }
    const auto position = [&](int r, int c) {
        return (r - firstRow) * 7 + c - firstColumn;
    };
    for (int r = firstRow; r < firstRow + 2; ++r) {
        for (int c = firstColumn; c < firstColumn + 7; ++c) {
            if (model->data(model->index(r, c), Qt::DisplayRole).toInt() == 1) {
                return QDate(yearShown(), monthShown(), 1).addDays(position(row, column) - position(r, c));
            }
        }
    }
    return {};
}

QString DGXCalendarGrid::accessibleTextForDate(QDate date) const {
    const QString day = locale().toString(date, QLocale::LongFormat);
    const auto object = date >= minimumDate() && date <= maximumDate() ? objectForDate(date) : nullptr;
    const QString line = object ? object->cellAccessibleText() : QString();
    return line.isEmpty() ? day : tr("%1, %2", "a day, then its line in words").arg(day, line);
}

void DGXCalendarGrid::applyWeekdayColours() {
    QTextCharFormat weekend = weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(palette().brush(QPalette::Text));
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
}

void DGXCalendarGrid::changeEvent(QEvent* event) {
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyWeekdayColours();
    }
}

std::shared_ptr<DGXCalendarObject> DGXCalendarGrid::objectForDate(QDate date) const {
    if (const auto kept = objects_.constFind(date); kept != objects_.cend()) {
        return kept.value();
    }
    auto object = objectProvider_.objectValueForYearMonthDay(date.year(), date.month(), date.day());
    objects_.insert(date, object);
    return object;
}

void DGXCalendarGrid::reloadObjects() {
    objects_.clear();
    applyRange();
    updateCells();
    describeMonth();
}

void DGXCalendarGrid::applyRange() {
    const DGXDateRange range = objectProvider_.dateRange();
    if (range.isValid()) {
        setDateRange(range.startDate, range.endDate);
    } else {
        setMinimumDate(QDate(100, 1, 1));
        setMaximumDate(QDate(9999, 12, 31));
    }
}

void DGXCalendarGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    const bool inRange = date >= minimumDate() && date <= maximumDate();
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    const bool selected = date == selectedDate();
    const QPalette& colors = palette();
    painter->save();
    if (selected) {
        painter->fillRect(
            rect, colors.brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    }
    // Days outside the month or the range are dimmed, in the secondary text colour that still reads.
    const QPalette::ColorRole role = selected             ? QPalette::HighlightedText
                                     : inRange && inMonth ? QPalette::Text
                                                          : QPalette::PlaceholderText;
    painter->setPen(colors.color(role));
    const QRect inner = rect.adjusted(4, 2, -4, -2);
    std::shared_ptr<DGXCalendarObject> object;
    if (inRange) {
        object = objectForDate(date);
    }
    const QString dayText = object ? object->cellDayText() : QString::number(date.day());
    QFont dayFont = painter->font();
    dayFont.setBold(date == QDate::currentDate());
    painter->setFont(dayFont);
    painter->drawText(inner, Qt::AlignTop | Qt::AlignLeft, dayText);
    if (object) {
        const QString detail = object->cellDetailText();
        if (!detail.isEmpty()) {
            // The line is what the calendar is read for: as large as the day's number, and bold.
            QFont line = painter->font();
            line.setBold(true);
            painter->setFont(line);
            painter->drawText(inner, Qt::AlignBottom | Qt::AlignRight,
                              QFontMetrics(line).elidedText(detail, Qt::ElideRight, inner.width()));
        }
    }
    painter->restore();
}
