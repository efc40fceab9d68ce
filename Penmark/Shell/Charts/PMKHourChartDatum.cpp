#include "Penmark/Shell/Charts/PMKHourChartDatum.h"

#include "Penmark/Shell/Charts/PMKRemaindersDatum.h"

#include <QPainter>
#include <algorithm>

QColor PMKHourChartDatum::sliceFill() const {
    return vibrantColor(pmk_averageColor(icon_));
}

QImage PMKHourChartDatum::sizedIcon() const {
    if (icon_.isNull()) {
        return {};
    }
    return icon_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QColor PMKHourChartDatum::vibrantColor(const QColor& colour) {
    const QColor hsv = colour.toHsv();
    return QColor::fromHsvF(hsv.hsvHueF(), std::min<float>(1.0F, hsv.hsvSaturationF() + 0.2F),
                            std::min<float>(1.0F, hsv.valueF() + 0.4F), hsv.alphaF());
}

QColor pmk_averageColor(const QImage& image) {
    if (image.isNull()) {
        return QColor(Qt::gray);
    }
    const QImage pixel = image.convertToFormat(QImage::Format_ARGB32)
                             .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QColor colour = pixel.pixelColor(0, 0);
    colour.setAlphaF(1.0F);
    return colour;
}

QColor PMKRemaindersDatum::sliceFill() const {
    return QColor::fromRgbF(0.2F, 0.2F, 0.2F, 0.15F);
}

QImage PMKRemaindersDatum::iconCollection() const {
    QImage collage(32, 32, QImage::Format_ARGB32_Premultiplied);
    collage.fill(Qt::transparent);
    QPainter painter(&collage);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Origins from the bottom left, turned into the image's top-left coordinates.
    const QPoint origins[] = {{8, 16}, {16, 10}, {4, 3}};
    for (qsizetype i = 0; i < std::min<qsizetype>(3, icons_.size()); ++i) {
        const QPoint origin = origins[i];
        painter.drawImage(QRect(origin.x(), 32 - origin.y() - 16, 16, 16), icons_.at(i));
    }
    return collage;
}
