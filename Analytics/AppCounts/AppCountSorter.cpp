#include "Analytics/AppCounts/AppCountSorter.h"

#include <QCollator>
#include <algorithm>

namespace Analytics {

std::vector<AppCount> AppCountSorter::sort(std::vector<AppCount> counts) const {
    // The C locale compares bytes and knows no numbers; English rules order names the way people do.
    QCollator collator(locale_.language() == QLocale::C ? QLocale(QLocale::English) : locale_);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(counts.begin(), counts.end(), [&](const AppCount& a, const AppCount& b) {
        const int order = collator.compare(a.app.name, b.app.name);
        return order != 0 ? order < 0 : a.app.appID < b.app.appID;
    });
    return counts;
}

} // namespace Analytics
