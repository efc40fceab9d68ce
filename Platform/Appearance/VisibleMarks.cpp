#include "Platform/Appearance/VisibleMarks.h"

#include "Platform/Appearance/ReadableSecondaryText.h"

namespace {

// A little above the least, so that antialiased edges keep the ratio.
constexpr double aimedContrast = VisibleMarks::leastContrast + 0.3;

QColor mix(const QColor& from, const QColor& to, double share) {
    const auto blend = [share](float a, float b) {
        return static_cast<float>(a + (b - a) * share);
    };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()));
}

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
        const QColor candidate = mix(opaque, away, step / 20.0);
        if (ReadableSecondaryText::contrast(candidate, background) >= aimedContrast) {
            return candidate;
        }
    }
    return away;
}
