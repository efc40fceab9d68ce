#pragma once

#include "Platform/Suppliers/MBXCalendar.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace Analytics {

// A calendar day as year, month and day numbers. Main thread only (a plain value).
struct Day {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;

    Day() = default;
    Day(std::int64_t y, std::int64_t m, std::int64_t d) : year(y), month(m), day(d) {}
    // The calendar day that holds the moment.
    Day(const QDateTime& date, const MBXCalendar& calendar);
    explicit Day(const QDate& date) : year(date.year()), month(date.month()), day(date.day()) {}

    // The Gregorian date of the numbers; nothing when they name no day.
    std::optional<QDate> date() const;
    // "yyyy-MM-dd", the year padded to four digits.
    QString description() const;

    bool operator==(const Day&) const = default;
    auto operator<=>(const Day&) const = default;
};

} // namespace Analytics

template <> struct std::hash<Analytics::Day> {
    std::size_t operator()(const Analytics::Day& d) const noexcept {
        std::size_t h = std::hash<std::int64_t>{}(d.year);
        h = h * 31 + std::hash<std::int64_t>{}(d.month);
        return h * 31 + std::hash<std::int64_t>{}(d.day);
    }
};
