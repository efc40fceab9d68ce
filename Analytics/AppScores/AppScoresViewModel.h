#pragma once

#include "Analytics/Values/Day.h"

#include <QDateTime>
#include <cstdint>
#include <vector>

namespace Analytics {

// The chart's content: one point per day of the range, in calendar order. Main thread only (a value).
struct AppScoresViewModel {
    struct Datum {
        // The day's start minus the range's start (a day of 23 or 25 hours makes this uneven).
        double timeIntervalSinceStartDate = 0;
        // The day's words over all applications that are not ignored.
        std::int64_t value = 0;
        // The day itself, which labels the point.
        Day day;
        bool operator==(const Datum&) const = default;
    };

    QDateTime startDate;
    std::vector<Datum> data;
    bool operator==(const AppScoresViewModel&) const = default;
};

} // namespace Analytics
