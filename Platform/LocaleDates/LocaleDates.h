#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates as the user's locale writes them, one form per purpose, from the locale's own patterns (ICU's
// skeletons): a day with its month is "10 Dec" in British English, "Dec 10" in American English and
// "10. Dez." in German; with its year "10. Dez. 2026". The C locale keeps Qt's forms ("10 Dec",
// "10 Dec 2026"). Any thread (stateless).
namespace LocaleDates {

enum class Form {
    day,                // "10": a day within a month already named
    dayAndMonth,        // "10. Dez."
    dayMonthAndYear,    // "10. Dez. 2026": a day on its own (the best day of a range, a figure)
    weekdayDayMonthYear // "Do., 10. Dez. 2026": a day told in full (a tooltip)
};

QString format(const QDate& date, Form form, const QLocale& locale = QLocale());

} // namespace LocaleDates
