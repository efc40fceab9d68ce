#include "Platform/Appearance/ReadableSecondaryText.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace {

// A little above the least, so that rounding in the drawn glyphs keeps the ratio.
constexpr double aimedContrast = ReadableSecondaryText::leastContrast + 0.3;

double channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

QColor over(const QColor& foreground, const QColor& background) {
    const float alpha = foreground.alphaF();
    return QColor::fromRgbF(foreground.redF() * alpha + background.redF() * (1 - alpha),
                            foreground.greenF() * alpha + background.greenF() * (1 - alpha),
                            foreground.blueF() * alpha + background.blueF() * (1 - alpha));
}

bool reads(const QColor& colour, const QPalette& palette, QPalette::ColorGroup group) {
    return ReadableSecondaryText::contrast(colour, palette.color(group, QPalette::Window)) >=
               ReadableSecondaryText::leastContrast &&
           ReadableSecondaryText::contrast(colour, palette.color(group, QPalette::Base)) >=
               ReadableSecondaryText::leastContrast;
}

} // namespace

ReadableSecondaryText::ReadableSecondaryText(QApplication& application)
    : QObject(&application), application_(application) {
    application_.installEventFilter(this);
    mend();
}

QColor ReadableSecondaryText::mixed(const QColor& from, const QColor& to, double share) {
    const auto blend = [share](float a, float b) {
        return static_cast<float>(a + (b - a) * share);
    };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()));
}

double ReadableSecondaryText::contrast(const QColor& foreground, const QColor& background) {
    const QColor opaqueBackground = over(background, Qt::white);
    const double a = luminance(over(foreground, opaqueBackground));
    const double b = luminance(opaqueBackground);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::optional<QPalette> ReadableSecondaryText::mended(const QPalette& palette) {
    std::optional<QPalette> result;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor given = over(palette.color(group, QPalette::PlaceholderText), window);
        if (reads(given, palette, group) && palette.color(group, QPalette::PlaceholderText).alpha() == 255) {
            continue;
        }
        const QColor text = palette.color(group, QPalette::WindowText);
        // The least step toward the text colour that reads against the window and the fields.
        QColor chosen = text;
        for (int step = 0; step <= 20; ++step) {
            const QColor candidate = mixed(given, text, step / 20.0);
            if (contrast(candidate, window) >= aimedContrast &&
                contrast(candidate, palette.color(group, QPalette::Base)) >= aimedContrast) {
                chosen = candidate;
                break;
            }
        }
        if (!result) {
            // A palette without any role of its own: the application's palette takes only this one.
            result = QPalette();
            result->setResolveMask(0);
        }
        result->setColor(group, QPalette::PlaceholderText, chosen);
    }
    return result;
}

bool ReadableSecondaryText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &application_ && event->type() == QEvent::ApplicationPaletteChange) {
        mend();
    }
    return QObject::eventFilter(watched, event);
}

void ReadableSecondaryText::mend() {
    // Only the mended role is set: every other role keeps following the desktop.
    if (const auto palette = mended(QApplication::palette())) {
        QApplication::setPalette(*palette);
    }
}
