#include "Platform/LocaleDates/LocaleDates.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QTimeZone>
#include <memory>
#include <optional>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace LocaleDates {

namespace {

const char* skeletonOf(Form form) {
    switch (form) {
    case Form::day:
        return "d";
    case Form::dayAndMonth:
        return "dMMM";
    case Form::dayMonthAndYear:
        return "dMMMy";
    case Form::weekdayDayMonthYear:
        return "EEEdMMMy";
    }
    return "dMMMy";
}

QString qtFormat(const QDate& date, Form form, const QLocale& locale) {
    switch (form) {
    case Form::day:
        return locale.toString(date, QStringLiteral("d"));
    case Form::dayAndMonth:
        return locale.toString(date, QStringLiteral("d MMM"));
    case Form::dayMonthAndYear:
        return locale.toString(date, QStringLiteral("d MMM yyyy"));
    case Form::weekdayDayMonthYear:
        return locale.toString(date, QStringLiteral("ddd d MMM yyyy"));
    }
    return {};
}

// The locale's pattern for a form, worked out once per locale and form: the generator is slow to make.
std::optional<icu::UnicodeString> patternFor(const QLocale& locale, Form form) {
    static QMutex mutex;
    static QHash<QString, icu::UnicodeString> patterns;
    const QString key = locale.bcp47Name() + QLatin1Char('/') + QString::number(static_cast<int>(form));
    const QMutexLocker lock(&mutex);
    if (const auto kept = patterns.constFind(key); kept != patterns.cend()) {
        return kept.value();
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status) || !generator) {
        return std::nullopt;
    }
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString(skeletonOf(form), -1, US_INV), status);
    if (U_FAILURE(status) || pattern.isEmpty()) {
        return std::nullopt;
    }
    patterns.insert(key, pattern);
    return pattern;
}

} // namespace

QString format(const QDate& date, Form form, const QLocale& locale) {
    if (!date.isValid()) {
        return {};
    }
    if (locale.language() == QLocale::C) {
        return qtFormat(date, form, locale);
    }
    const auto pattern = patternFor(locale, form);
    if (!pattern) {
        return qtFormat(date, form, locale);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    icu::SimpleDateFormat formatter(*pattern, icuLocale, status);
    if (U_FAILURE(status)) {
        return qtFormat(date, form, locale);
    }
    // The date at noon in UTC, formatted in UTC: no zone can move it to another day.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString("UTC", -1, US_INV)));
    const UDate moment =
        static_cast<UDate>(QDateTime(date, QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch());
    icu::UnicodeString text;
    formatter.format(moment, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace LocaleDates
