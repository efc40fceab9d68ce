#include "Penmark/Shell/Charts/PMKDayChartView.h"

#include "Penmark/Shell/Charts/PMKBarPlotHoverDelegate.h"
#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/DayData/PMKLabelFormatter.h"
#include "Platform/Appearance/VisibleMarks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int hours = 24;
constexpr qreal headroom = 1.05;

} // namespace

PMKDayChartView::PMKDayChartView(QWidget* parent) : QWidget(parent), totals_(hours, 0) {
    setObjectName(QStringLiteral("dayChart"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Words per hour"));
}

void PMKDayChartView::setTotals(QList<quint64> totals) {
    totals.resize(hours, 0);
    totals_ = std::move(totals);
    // The first hour with words is where the keyboard starts.
    const auto first = std::find_if(totals_.begin(), totals_.end(), [](quint64 words) { return words > 0; });
    currentHour_ = first == totals_.end() ? 0 : static_cast<quint64>(first - totals_.begin());
    QStringList figures;
    for (int hour = 0; hour < hours; ++hour) {
        if (totals_.at(hour) > 0) {
            figures << tr("%1: %2", "an hour, then its words")
                           .arg(PMKHourChartViewController::timeOfDay(static_cast<quint64>(hour)),
                                PMKLabelFormatter::labelFormatter().pluralizeWordsFor(totals_.at(hour)));
        }
    }
    setAccessibleDescription(figures.isEmpty() ? tr("No words") : figures.join(QStringLiteral("; ")));
    update();
}

qreal PMKDayChartView::columnWidth() const {
    return static_cast<qreal>(width()) / hours;
}

qreal PMKDayChartView::barWidth() const {
    // Whole pixels per column, one of them left free; a view too narrow for that gets bars of one pixel
    // (or of the column, where that is wider) rather than none.
    const int wholeColumn = width() / hours;
    if (wholeColumn >= 2) {
        return columnWidth() * (wholeColumn - 1) / wholeColumn;
    }
    return std::max<qreal>(1.0, columnWidth());
}

qreal PMKDayChartView::barCentre(quint64 hour) const {
    return columnWidth() * (static_cast<qreal>(hour) + 0.5);
}

qreal PMKDayChartView::plotHeight() const {
    // The names take a line under the bars once the bars keep twice that height.
    const int line = fontMetrics().height() + 2;
    return height() >= 3 * line ? height() - line : height();
}

std::vector<std::pair<int, QString>> PMKDayChartView::hourLabels() const {
    std::vector<std::pair<int, QString>> labels;
    if (plotHeight() >= height()) {
        return labels;
    }
    // Every six hours, or every twelve where a name is wider than six columns leave room for.
    int widest = 0;
    for (const int hour : {0, 6, 12, 18}) {
        widest = std::max(
            widest, fontMetrics().horizontalAdvance(PMKHourChartViewController::timeOfDay(quint64(hour))));
    }
    const int step = widest + 8 <= 6 * columnWidth() ? 6 : widest + 8 <= 12 * columnWidth() ? 12 : 0;
    for (int hour = 0; step > 0 && hour < hours; hour += step) {
        labels.emplace_back(hour, PMKHourChartViewController::timeOfDay(quint64(hour)));
    }
    return labels;
}

QRectF PMKDayChartView::barRect(quint64 hour) const {
    const quint64 highest = *std::max_element(totals_.begin(), totals_.end());
    const qreal full = plotHeight();
    const qreal barHeight = highest == 0
                                ? 0.0
                                : full * static_cast<qreal>(totals_.value(static_cast<qsizetype>(hour))) /
                                      (static_cast<qreal>(highest) * headroom);
    const qreal w = barWidth();
    return {barCentre(hour) - w / 2.0, full - barHeight, w, barHeight};
}

std::optional<quint64> PMKDayChartView::hourAt(const QPointF& point) const {
    if (width() <= 0 || point.x() < 0 || point.x() >= width() || point.y() < 0 || point.y() >= height()) {
        return std::nullopt;
    }
    const auto hour = std::min<quint64>(hours - 1, static_cast<quint64>(point.x() / columnWidth()));
    const qreal half = barWidth() / 2.0;
    if (std::abs(point.x() - barCentre(hour)) > half) {
        return std::nullopt;
    }
    return hour;
}

void PMKDayChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The desktop's accent, mended where it would not stand out from the window.
    painter.setBrush(
        VisibleMarks::against(palette().color(QPalette::Highlight), palette().color(QPalette::Window)));
    for (quint64 hour = 0; hour < hours; ++hour) {
        const QRectF bar = barRect(hour);
        if (bar.height() > 0) {
            painter.drawRect(bar);
        }
    }
    // A faint baseline keeps the empty hours visible.
    QColor baseline = palette().color(QPalette::WindowText);
    baseline.setAlphaF(0.2);
    painter.fillRect(QRectF(0, plotHeight() - 1, width(), 1), baseline);
    // The hours' names, each starting under its hour's column.
    painter.setPen(palette().color(QPalette::WindowText));
    for (const auto& [hour, name] : hourLabels()) {
        painter.fillRect(QRectF(columnWidth() * hour, plotHeight(), 1, 3), baseline);
        painter.drawText(QRectF(columnWidth() * hour + 2, plotHeight(), width(), height() - plotHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    painter.setPen(Qt::NoPen);
    if (hasFocus()) {
        // The hour the keyboard is on, framed across the column's full height.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        const qreal w = std::max<qreal>(barWidth(), 3.0);
        painter.drawRect(QRectF(barCentre(currentHour_) - w / 2.0, 0.5, w - 1, height() - 1.5));
    }
}

void PMKDayChartView::moveToHour(quint64 hour) {
    currentHour_ = std::min<quint64>(hour, hours - 1);
    update();
    if (detailsShown_ && hoverDelegate_ != nullptr) {
        hoverDelegate_->barWasHoveredOverAtRecordIndex(*this, currentHour_);
    }
}

void PMKDayChartView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        moveToHour(currentHour_ == 0 ? 0 : currentHour_ - 1);
        return;
    case Qt::Key_Right:
        moveToHour(currentHour_ + 1);
        return;
    case Qt::Key_Home:
        moveToHour(0);
        return;
    case Qt::Key_End:
        moveToHour(hours - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (hoverDelegate_ != nullptr) {
            detailsShown_ = true;
            hoverDelegate_->barWasHoveredOverAtRecordIndex(*this, currentHour_);
        }
        return;
    case Qt::Key_Escape:
        if (detailsShown_) {
            // The first Escape closes the details; the next one reaches the window.
            detailsShown_ = false;
            if (hoverDelegate_ != nullptr) {
                hoverDelegate_->barPlotWasExited(*this);
            }
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PMKDayChartView::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void PMKDayChartView::focusOutEvent(QFocusEvent* event) {
    if (detailsShown_) {
        detailsShown_ = false;
        if (hoverDelegate_ != nullptr) {
            hoverDelegate_->barPlotWasExited(*this);
        }
    }
    update();
    QWidget::focusOutEvent(event);
}

void PMKDayChartView::mouseMoveEvent(QMouseEvent* event) {
    if (hoverDelegate_ != nullptr) {
        if (const auto hour = hourAt(event->position())) {
            hoverDelegate_->barWasHoveredOverAtRecordIndex(*this, *hour);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void PMKDayChartView::leaveEvent(QEvent* event) {
    if (hoverDelegate_ != nullptr) {
        hoverDelegate_->barPlotWasExited(*this);
    }
    QWidget::leaveEvent(event);
}
