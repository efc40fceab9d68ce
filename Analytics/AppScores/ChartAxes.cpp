#include "Analytics/AppScores/ChartAxes.h"

#include <algorithm>

namespace Analytics::ChartAxes {

PlotRange xRange(std::size_t pointCount) {
    if (pointCount > 1) {
        return {0.0, static_cast<double>(pointCount - 1)};
    }
    return {-1.0, 2.0};
}

std::int64_t yTop(std::int64_t maximum) {
    return ((std::max<std::int64_t>(maximum, 0) - 1) / 100 + 1) * 100;
}

std::int64_t xLabelStep(std::size_t pointCount) {
    if (pointCount <= 9) {
        return 1;
    }
    return static_cast<std::int64_t>(pointCount / 10);
}

std::vector<std::size_t> labelledIndices(std::size_t pointCount) {
    std::vector<std::size_t> indices;
    const auto step = static_cast<std::size_t>(xLabelStep(pointCount));
    for (std::size_t i = 0; i < pointCount; i += step) {
        indices.push_back(i);
    }
    return indices;
}

std::int64_t yTickInterval(std::int64_t top) {
    const std::int64_t wanted = (std::max<std::int64_t>(top, 100) + 9) / 10;
    for (std::int64_t power = 100;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            if (factor * power >= wanted) {
                return factor * power;
            }
        }
    }
}

QStringList dayLabels(const std::vector<QDate>& labelledDays, const QLocale& locale) {
    QStringList labels;
    bool spansYears = false;
    QDate first;
    for (const QDate& day : labelledDays) {
        if (day.isValid()) {
            if (!first.isValid()) {
                first = day;
            }
            spansYears = spansYears || day.year() != first.year();
        }
    }
    QDate previous;
    for (const QDate& day : labelledDays) {
        if (!day.isValid()) {
            labels << QString();
            continue;
        }
        const bool newYear = !previous.isValid() || day.year() != previous.year();
        const bool newMonth = newYear || day.month() != previous.month();
        if (spansYears && newYear) {
            labels << locale.toString(day, QStringLiteral("d MMM yyyy"));
        } else if (newMonth) {
            labels << locale.toString(day, QStringLiteral("d MMM"));
        } else {
            labels << locale.toString(day, QStringLiteral("d"));
        }
        previous = day;
    }
    return labels;
}

} // namespace Analytics::ChartAxes
