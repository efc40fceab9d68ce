#pragma once

#include <QColor>

// Colours of chart marks (lines, dots, bars, slices) that stand out from what they are drawn on: at least
// 3:1, as the accessibility guidelines ask of graphics, whatever the desktop's colour scheme. A mark too
// close to its background moves toward black or white, whichever stands further from the background,
// keeping its hue as long as it can. Any thread (stateless).
class VisibleMarks {
public:
    static constexpr double leastContrast = 3.0;

    // The mark's colour, mended where it is too close to the background.
    static QColor against(const QColor& mark, const QColor& background);
};
