#include "Penmark/Shell/Charts/PMKHourChartDatum.h"

#include "Penmark/Shell/Charts/PMKRemaindersDatum.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <algorithm>

QImage PMKHourChartDatum::sizedIcon() const {
    if (icon_.isNull()) {
        return {};
    }
    return icon_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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

QString PMKRemaindersDatum::name() const {
    if (icons_.size() <= 1) {
        return QCoreApplication::translate("PMKRemaindersDatum", "1 other application");
    }
    return QCoreApplication::translate("PMKRemaindersDatum", "%1 other applications")
        .arg(QLocale().toString(icons_.size()));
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
