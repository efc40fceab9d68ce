#include "Analytics/AppScores/ChartAxes.h"

#include "Platform/LocaleDates/LocaleDates.h"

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

std::vector<std::size_t> labelledIndices(const std::vector<QDate>& days, std::size_t mostLabels) {
    const std::size_t count = days.size();
    mostLabels = std::max<std::size_t>(mostLabels, 2);
    for (const std::size_t step : {1, 2, 3, 7, 14}) {
        if ((count + step - 1) / step <= mostLabels) {
            std::vector<std::size_t> indices;
            for (std::size_t i = 0; i < count; i += step) {
                indices.push_back(i);
            }
            return indices;
        }
    }
    std::vector<std::size_t> indices;
    for (const int months : {1, 2, 3, 6, 12}) {
        indices.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (days[i].isValid() && days[i].day() == 1 && (days[i].month() - 1) % months == 0) {
                indices.push_back(i);
            }
        }
        if (indices.size() <= mostLabels) {
            break;
        }
    }
    // Years: every year's first day, thinned to fit.
    const std::size_t thinning = (indices.size() + mostLabels - 1) / mostLabels;
    if (thinning > 1) {
        std::vector<std::size_t> thinned;
        for (std::size_t i = 0; i < indices.size(); i += thinning) {
            thinned.push_back(indices[i]);
        }
        indices = std::move(thinned);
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
            labels << LocaleDates::format(day, LocaleDates::Form::dayMonthAndYear, locale);
        } else if (newMonth) {
            labels << LocaleDates::format(day, LocaleDates::Form::dayAndMonth, locale);
        } else {
            labels << LocaleDates::format(day, LocaleDates::Form::day, locale);
        }
        previous = day;
    }
    return labels;
}

namespace {

std::size_t monthsOf(const std::vector<QDate>& days) {
    if (days.empty() || !days.front().isValid() || !days.back().isValid()) {
        return days.size();
    }
    const int months =
        (days.back().year() - days.front().year()) * 12 + days.back().month() - days.front().month() + 1;
    return static_cast<std::size_t>(std::max(months, 0));
}

} // namespace

Period periodFor(const std::vector<QDate>& days, double plotWidth) {
    const auto fits = [plotWidth](std::size_t points) {
        return points <= 1 || plotWidth / static_cast<double>(points) >= leastPointWidth;
    };
    if (fits(days.size())) {
        return Period::day;
    }
    if (fits((days.size() + 6) / 7) || monthsOf(days) <= 1) {
        return Period::week;
    }
    return Period::month;
}

std::vector<Bucket> buckets(const std::vector<QDate>& days, const std::vector<std::int64_t>& words,
                            Period period) {
    std::vector<Bucket> result;
    const std::size_t count = std::min(days.size(), words.size());
    for (std::size_t i = 0; i < count; ++i) {
        bool next = result.empty();
        if (!next) {
            switch (period) {
            case Period::day:
                next = true;
                break;
            case Period::week:
                next = i % 7 == 0;
                break;
            case Period::month: {
                const QDate& first = days[result.back().first];
                next = days[i].month() != first.month() || days[i].year() != first.year();
                break;
            }
            }
        }
        if (next) {
            result.push_back({i, i, 0});
        }
        result.back().last = i;
        result.back().words += words[i];
    }
    return result;
}

} // namespace Analytics::ChartAxes
