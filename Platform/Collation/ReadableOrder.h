#pragma once

#include <QCollator>
#include <QLocale>

// The order in which people read names and titles: case ignored, numbers by their value ("App 2" before
// "App 10"), by the rules of the user's locale; under the C locale (LANG=C, C.UTF-8), which compares bytes
// and knows no numbers, by English rules. Any thread (a value).
namespace ReadableOrder {

QCollator collator(const QLocale& locale = QLocale());

} // namespace ReadableOrder
