#include "Penmark/Shell/StatusItem/PMKStatusIconRenderer.h"

#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace {

qreal badgeHeight(int size) {
    return size * 0.55;
}

// The image in the upper part; the total on a badge of the palette's highlight colour over the lower
// part, full width, in the font fitted to it.
QImage drawTotal(const QImage& statusImage, const QString& text, const QPalette& palette, int size,
                 const QFont& font) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF badge(0, size - badgeHeight(size), size, badgeHeight(size));
    painter.drawImage(QRectF(size * 0.2, 0, size * 0.6, size * 0.6), statusImage);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawRoundedRect(badge, size * 0.15, size * 0.15);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::HighlightedText));
    painter.drawText(badge, Qt::AlignCenter, text);
    return image;
}

// An icon with a total that draws each of its sizes the first time it is asked for.
class TotalIconEngine final : public QIconEngine {
public:
    static constexpr std::size_t sizeCount = std::size(PMKStatusIconRenderer::sizes);

    TotalIconEngine(QImage statusImage, QString text, QPalette palette, std::array<QFont, sizeCount> fonts)
        : statusImage_(std::move(statusImage)), text_(std::move(text)), palette_(std::move(palette)),
          fonts_(std::move(fonts)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // The smallest size that covers the request, else the largest; never larger than asked.
        const int edge = std::min(size.width(), size.height());
        std::size_t chosen = sizeCount - 1;
        for (std::size_t i = 0; i < sizeCount; ++i) {
            if (PMKStatusIconRenderer::sizes[i] >= edge) {
                chosen = i;
                break;
            }
        }
        QPixmap& drawn = pixmaps_[chosen];
        if (drawn.isNull()) {
            drawn = QPixmap::fromImage(drawTotal(statusImage_, text_, palette_,
                                                 PMKStatusIconRenderer::sizes[chosen], fonts_[chosen]));
        }
        if (edge > 0 && drawn.width() > edge) {
            return drawn.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return drawn;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int edge = std::min({size.width(), size.height(), PMKStatusIconRenderer::sizes[sizeCount - 1]});
        return QSize(edge, edge);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> available;
        for (int size : PMKStatusIconRenderer::sizes) {
            available.append(QSize(size, size));
        }
        return available;
    }

    QIconEngine* clone() const override { return new TotalIconEngine(*this); }
    QString key() const override { return QStringLiteral("PMKStatusTotal"); }

private:
    QImage statusImage_;
    QString text_;
    QPalette palette_;
    std::array<QFont, sizeCount> fonts_;
    std::array<QPixmap, sizeCount> pixmaps_;
};

} // namespace

PMKStatusIconRenderer::PMKStatusIconRenderer(QImage statusImage) : statusImage_(std::move(statusImage)) {}

QImage PMKStatusIconRenderer::statusImage() {
    Q_INIT_RESOURCE(StatusItem);
    return QImage(QStringLiteral(":/Penmark/StatusItem/Status.png"));
}

QString PMKStatusIconRenderer::abbreviatedTotal(quint64 total, const QLocale& locale) {
    if (total < 1000) {
        return QString::number(total);
    }
    // One decimal below ten units of the suffix, none above; cut, not rounded. The decimal sign is the
    // locale's ("1,2k" in German).
    const QString decimalSign = locale.decimalPoint();
    const auto shorten = [&decimalSign](quint64 value, quint64 unit, QChar suffix) {
        if (value < 10 * unit) {
            return QStringLiteral("%1%2%3%4")
                .arg(value / unit)
                .arg(decimalSign)
                .arg(value % unit * 10 / unit)
                .arg(suffix);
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

QFont PMKStatusIconRenderer::fittingFont(const QString& text, int size) const {
    QString shape = text;
    for (QChar& character : shape) {
        if (character.isDigit()) {
            character = QLatin1Char('0');
        }
    }
    const QString key = QString::number(size) + u' ' + shape;
    if (const auto known = fittingFonts_.constFind(key); known != fittingFonts_.constEnd()) {
        return *known;
    }
    QFont font;
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(badgeHeight(size) * 0.9));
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
    fittingFonts_.insert(key, font);
    return font;
}

QIcon PMKStatusIconRenderer::iconWithText(const QString& text, const QPalette& palette) const {
    std::array<QFont, std::size(sizes)> fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        fonts[i] = fittingFont(text, sizes[i]);
    }
    return QIcon(new TotalIconEngine(statusImage_, text, palette, fonts));
}

QImage PMKStatusIconRenderer::imageWithText(const QString& text, const QPalette& palette, int size) const {
    return drawTotal(statusImage_, text, palette, size, fittingFont(text, size));
}
