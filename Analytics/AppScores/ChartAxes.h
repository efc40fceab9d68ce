#pragma once

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace Analytics {

// The axis rules of the daily totals chart. The x value of a point is its day's index in the range (0 for
// the first day), so every label sits on its own day whatever the length of the days in between.
// Any thread (pure functions).
namespace ChartAxes {

struct PlotRange {
    double location = 0;
    double length = 0;
    bool operator==(const PlotRange&) const = default;
};

// For n points: 0 to the last index; with at most one point, -1 to 1 so that a lone point sits in the middle.
PlotRange xRange(std::size_t pointCount);
// The top of the y axis: the next multiple of 100 at or above the largest value, 100 for no words.
std::int64_t yTop(std::int64_t maximum);
// Days between two x labels: every day up to 19 days, then n / 10 (every second day from 20, every
// third from 30).
std::int64_t xLabelStep(std::size_t pointCount);
// The indices that carry a label: 0, step, 2 step ... up to the last point.
std::vector<std::size_t> labelledIndices(std::size_t pointCount);
// The indices that carry a label when at most mostLabels fit side by side: every day when they fit; else
// every 2nd, 3rd, 7th or 14th day from the first; beyond that the first day of every month, or of every 2nd,
// 3rd, 6th or 12th month (January first), so that the labels say the months the line runs through.
std::vector<std::size_t> labelledIndices(const std::vector<QDate>& days, std::size_t mostLabels);
// Beyond this many days the line is drawn without a dot per day.
constexpr std::size_t mostDaysWithDots = 45;
// Between y ticks: a round step (1, 2 or 5 times a power of ten), at least 100, that gives at most ten
// intervals up to the top.
std::int64_t yTickInterval(std::int64_t top);
// The texts of the labelled days, short enough to stand side by side: the day and month where the month
// (or the range) begins, the day alone within a month, the year too where the year changes in a range that
// spans years. An invalid date gets no text.
QStringList dayLabels(const std::vector<QDate>& labelledDays, const QLocale& locale);

// What one point of the line stands for.
enum class Period { day, week, month };
// The least width a point needs for its neighbours to be told apart.
constexpr double leastPointWidth = 8.0;
// The shortest period whose points get at least leastPointWidth of the plot's width each: days while
// they can be told apart, else weeks, else months.
Period periodFor(const std::vector<QDate>& days, double plotWidth);
// The days of a point: the indices of its first and last day, and their words summed.
struct Bucket {
    std::size_t first = 0;
    std::size_t last = 0;
    std::int64_t words = 0;
    bool operator==(const Bucket&) const = default;
};
// The days grouped by the period: one bucket a day; seven days at a time from the first (the last week may
// be shorter); or calendar months (the first and last may be partial).
std::vector<Bucket> buckets(const std::vector<QDate>& days, const std::vector<std::int64_t>& words,
                            Period period);

} // namespace ChartAxes
} // namespace Analytics
