#include "Penmark/Shell/Charts/PMKPieChartView.h"

#include "Penmark/Shell/DayData/PMKLabelFormatter.h"
#include "Platform/Appearance/VisibleMarks.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

PMKPieChartView::PMKPieChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hourPieChart"));
    setMinimumSize(160, 160);
    setAccessibleName(tr("Words per application in this hour"));
}

void PMKPieChartView::setData(PMKGenerateDataFromAppCounts::Data data) {
    data_ = std::move(data);
    // The figures as text, for those who cannot see the ring.
    QStringList figures;
    for (const auto& datum : data_) {
        figures << tr("%1: %2", "an application, then its words")
                       .arg(datum->name(),
                            PMKLabelFormatter::labelFormatter().pluralizeWordsFor(datum->count()));
    }
    setAccessibleDescription(figures.join(QStringLiteral("; ")));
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
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const auto& datum = data_[i];
        const qreal sweep = 360.0 * static_cast<qreal>(datum->count()) / static_cast<qreal>(total);
        QPainterPath slice;
        slice.arcMoveTo(outerBox, start);
        slice.arcTo(outerBox, start, sweep);
        slice.arcTo(innerBox, start + sweep, -sweep);
        slice.closeSubpath();
        painter.setPen(data_.size() > 1 ? separator : Qt::NoPen);
        painter.setBrush(sliceColour(i));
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

QColor PMKPieChartView::sliceColour(std::size_t index) const {
    if (index < data_.size() && data_[index]->isRemainder()) {
        // The rest in a neutral grey halfway between the window and its text.
        const QColor text = palette().color(QPalette::WindowText);
        const QColor window = palette().color(QPalette::Window);
        return QColor::fromRgbF((text.redF() + window.redF()) / 2, (text.greenF() + window.greenF()) / 2,
                                (text.blueF() + window.blueF()) / 2);
    }
    // Hues far apart, of a middle lightness that shows on light and dark windows alike.
    static const QColor colours[] = {QColor(0x35, 0x84, 0xe4), QColor(0xe6, 0x61, 0x00),
                                     QColor(0x2e, 0xa4, 0x4f), QColor(0xa3, 0x47, 0xba)};
    return VisibleMarks::against(colours[index % std::size(colours)], palette().color(QPalette::Window));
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
    QColor backing = palette().color(QPalette::Base);
    backing.setAlphaF(0.85F);
    painter.setBrush(backing);
    painter.drawRoundedRect(badge, std::min<qreal>(8, badge.height() / 2),
                            std::min<qreal>(8, badge.height() / 2));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(badge, Qt::AlignCenter, text);
}
