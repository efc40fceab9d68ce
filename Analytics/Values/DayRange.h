#pragma once

#include "Analytics/Values/Day.h"

#include <optional>

namespace Analytics {

// A closed range of days, the lower bound never after the upper one. Main thread only (a plain value).
class DayRange {
public:
    // A lower bound after the upper one is a programming fault that stops the program.
    DayRange(Day lowerBound, Day upperBound);
    explicit DayRange(Day single) : DayRange(single, single) {}
    // Nothing when the lower bound is after the upper one.
    static std::optional<DayRange> make(Day lowerBound, Day upperBound);

    const Day& lowerBound() const { return lower_; }
    const Day& upperBound() const { return upper_; }
    bool contains(const Day& day) const { return !(day < lower_) && !(upper_ < day); }
    // "(2021-03-01...2021-03-07)"
    QString description() const;

    bool operator==(const DayRange&) const = default;

private:
    Day lower_;
    Day upper_;
};

} // namespace Analytics
