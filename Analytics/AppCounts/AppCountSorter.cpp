#include "Analytics/AppCounts/AppCountSorter.h"

#include "Platform/Collation/ReadableOrder.h"

#include <QCollator>
#include <algorithm>

namespace Analytics {

std::vector<AppCount> AppCountSorter::sort(std::vector<AppCount> counts) const {
    const QCollator collator = ReadableOrder::collator(locale_);
    std::sort(counts.begin(), counts.end(), [&](const AppCount& a, const AppCount& b) {
        const int order = collator.compare(a.app.name, b.app.name);
        return order != 0 ? order < 0 : a.app.appID < b.app.appID;
    });
    return counts;
}

} // namespace Analytics
