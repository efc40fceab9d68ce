#include "Analytics/Values/DayDateRange.h"

namespace Analytics {

std::optional<QDateTime> startOfDay(const Day& day, const MBXCalendar& calendar) {
    const auto date = day.date();
    if (!date) {
        return std::nullopt;
    }
    QDateTime start = calendar.startOfDay(*date);
    if (!start.isValid()) {
        return std::nullopt;
    }
    return start;
}

DayDateRange::DayDateRange(DayRange dayRange, MBXCalendar calendar, QDateTime startDate, QDateTime endDate)
    : dayRange_(dayRange), calendar_(std::move(calendar)), startDate_(std::move(startDate)),
      endDate_(std::move(endDate)) {}

std::optional<DayDateRange> DayDateRange::make(const DayRange& dayRange, const MBXCalendar& calendar) {
    // The user's zone is looked up once for the walk, not for every day: a range is made, walked and
    // dropped within one answer.
    const MBXCalendar walking = calendar.isAutoupdating() ? MBXCalendar(calendar.timeZone()) : calendar;
    auto start = startOfDay(dayRange.lowerBound(), walking);
    if (!start) {
        return std::nullopt;
    }
    auto end = startOfDay(dayRange.upperBound(), walking);
    if (!end) {
        return std::nullopt;
    }
    return DayDateRange(dayRange, walking, std::move(*start), std::move(*end));
}

std::vector<DayDate> DayDateRange::days() const {
    std::vector<DayDate> result;
    result.reserve(static_cast<std::size_t>(std::max<qint64>(0, startDate_.daysTo(endDate_) + 1)));
    auto iterator = makeIterator();
    while (auto element = iterator.next()) {
        result.push_back(std::move(*element));
    }
    return result;
}

DayDateRange::DayDateIterator::DayDateIterator(MBXCalendar calendar, QDateTime startDate, QDateTime endDate)
    : calendar_(std::move(calendar)), startDate_(std::move(startDate)), endDate_(std::move(endDate)) {}

std::optional<DayDate> DayDateRange::DayDateIterator::next() {
    if (!previous_) {
        previous_ = DayDate{Day(startDate_, calendar_), startDate_};
        return previous_;
    }
    // The start of the following calendar day: 31 January is followed by 1 February, and a day of 23 or
    // 25 hours still leads to the next midnight.
    const QDate following = calendar_.date(previous_->date).addDays(1);
    const QDateTime nextDate = calendar_.startOfDay(following);
    if (!nextDate.isValid() || endDate_ < nextDate) {
        return std::nullopt;
    }
    previous_ = DayDate{Day(following), nextDate};
    return previous_;
}

} // namespace Analytics
