#include "Platform/Appearance/VisibleMarks.h"

#include "Platform/Appearance/ReadableSecondaryText.h"

namespace {

// A little above the least, so that antialiased edges keep the ratio.
constexpr double aimedContrast = VisibleMarks::leastContrast + 0.3;

} // namespace

QColor VisibleMarks::against(const QColor& mark, const QColor& background) {
    const QColor opaque = mark.toRgb();
    if (ReadableSecondaryText::contrast(opaque, background) >= aimedContrast) {
        return mark;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor away = ReadableSecondaryText::contrast(black, background) >=
                                ReadableSecondaryText::contrast(white, background)
                            ? black
                            : white;
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = ReadableSecondaryText::mixed(opaque, away, step / 20.0);
        if (ReadableSecondaryText::contrast(candidate, background) >= aimedContrast) {
            return candidate;
        }
    }
    return away;
}
