#include "Penmark/Shell/Charts/PMKPieChartView.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

PMKPieChartView::PMKPieChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hourPieChart"));
    setMinimumSize(160, 160);
}

void PMKPieChartView::setData(PMKGenerateDataFromAppCounts::Data data) {
    data_ = std::move(data);
    update();
}

qreal PMKPieChartView::radius() const {
    return std::min<qreal>(width() - 2, height() - 2) * 0.7 * 0.5;
}

void PMKPieChartView::paintEvent(QPaintEvent*) {
    quint64 total = 0;
    for (const auto& datum : data_) {
        total += datum->count();
    }
    if (total == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal outer = radius();
    const qreal inner = innerRadius();
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);

    // Qt's angles run anticlockwise from three o'clock, in degrees.
    qreal start = 45.0;
    QList<QPointF> labelCentres;
    QPen separator(palette().color(QPalette::Window), 1.0);
    for (const auto& datum : data_) {
        const qreal sweep = 360.0 * static_cast<qreal>(datum->count()) / static_cast<qreal>(total);
        QPainterPath slice;
        slice.arcMoveTo(outerBox, start);
        slice.arcTo(outerBox, start, sweep);
        slice.arcTo(innerBox, start + sweep, -sweep);
        slice.closeSubpath();
        QColor fill = datum->sliceFill();
        if (datum->isRemainder()) {
            // The neutral grey of the rest, seen against the window's own colour.
            fill = palette().color(QPalette::WindowText);
            fill.setAlphaF(0.15F);
        }
        painter.setPen(data_.size() > 1 ? separator : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(slice);
        const qreal middle = (start + sweep / 2.0) * std::numbers::pi / 180.0;
        const qreal distance = (outer + inner) / 2.0;
        labelCentres.append(centre + QPointF(std::cos(middle) * distance, -std::sin(middle) * distance));
        start += sweep;
    }
    for (std::size_t i = 0; i < data_.size(); ++i) {
        drawLabel(painter, *data_[i], labelCentres.at(static_cast<qsizetype>(i)));
    }
}

void PMKPieChartView::drawLabel(QPainter& painter, const PMKHourChartDatum& datum, QPointF centre) const {
    // A 40 x 40 label: the icon at the top, the count in a light badge at its lower right.
    const QPointF origin = centre - QPointF(20, 20);
    const QImage icon = datum.sizedIcon();
    if (!icon.isNull()) {
        painter.drawImage(QRectF(origin.x(), origin.y(), 32, 32), icon);
    }
    QFont font = painter.font();
    font.setPointSizeF(std::max<qreal>(7.0, font.pointSizeF() * 0.85));
    painter.setFont(font);
    const QString text = QLocale().toString(datum.count());
    const QFontMetricsF metrics(font);
    const QRectF badge(origin.x() + 20, origin.y() + 40 - metrics.height(),
                       metrics.horizontalAdvance(text) + 4, metrics.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.8F));
    painter.drawRoundedRect(badge, std::min<qreal>(8, badge.height() / 2),
                            std::min<qreal>(8, badge.height() / 2));
    // The badge is always light, so its text is always dark.
    painter.setPen(QColor(Qt::black));
    painter.drawText(badge, Qt::AlignCenter, text);
}
