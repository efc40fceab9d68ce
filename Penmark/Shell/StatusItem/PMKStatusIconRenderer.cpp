#include "Penmark/Shell/StatusItem/PMKStatusIconRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

PMKStatusIconRenderer::PMKStatusIconRenderer(QImage statusImage) : statusImage_(std::move(statusImage)) {}

QImage PMKStatusIconRenderer::statusImage() {
    Q_INIT_RESOURCE(StatusItem);
    return QImage(QStringLiteral(":/Penmark/StatusItem/Status.png"));
}

QString PMKStatusIconRenderer::abbreviatedTotal(quint64 total) {
    if (total < 1000) {
        return QString::number(total);
    }
    // One decimal below ten units of the suffix, none above; cut, not rounded.
    const auto shorten = [](quint64 value, quint64 unit, QChar suffix) {
        if (value < 10 * unit) {
            return QStringLiteral("%1.%2%3").arg(value / unit).arg(value % unit * 10 / unit).arg(suffix);
        }
        return QStringLiteral("%1%2").arg(value / unit).arg(suffix);
    };
    if (total < 1000000) {
        return shorten(total, 1000, QLatin1Char('k'));
    }
    if (total < 1000000000) {
        return shorten(total, 1000000, QLatin1Char('M'));
    }
    return shorten(total, 1000000000, QLatin1Char('G'));
}

QIcon PMKStatusIconRenderer::icon() const {
    QIcon icon;
    for (int size : sizes) {
        icon.addPixmap(QPixmap::fromImage(
            statusImage_.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    return icon;
}

QIcon PMKStatusIconRenderer::iconWithText(const QString& text, const QPalette& palette) const {
    QIcon icon;
    for (int size : sizes) {
        icon.addPixmap(QPixmap::fromImage(imageWithText(text, palette, size)));
    }
    return icon;
}

QImage PMKStatusIconRenderer::imageWithText(const QString& text, const QPalette& palette, int size) const {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image fills the upper part; the badge takes the lower part, full width.
    const qreal badgeHeight = size * 0.55;
    const QRectF badge(0, size - badgeHeight, size, badgeHeight);
    painter.drawImage(QRectF(size * 0.2, 0, size * 0.6, size * 0.6), statusImage_);

    QFont font;
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(badgeHeight * 0.9));
    // Narrow enough for the badge: four characters fit at 22 pixels.
    QFontMetricsF metrics(font);
    const qreal room = size - 2.0;
    if (metrics.horizontalAdvance(text) > room) {
        font.setStretch(QFont::Condensed);
        metrics = QFontMetricsF(font);
        while (metrics.horizontalAdvance(text) > room && font.pixelSize() > 6) {
            font.setPixelSize(font.pixelSize() - 1);
            metrics = QFontMetricsF(font);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawRoundedRect(badge, size * 0.15, size * 0.15);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::HighlightedText));
    painter.drawText(badge, Qt::AlignCenter, text);
    return image;
}
