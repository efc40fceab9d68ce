#include "Penmark/Shell/Charts/PMKGenerateDataFromAppCounts.h"

#include "Penmark/Shell/Charts/PMKRemaindersDatum.h"

#include <algorithm>

namespace {

constexpr std::size_t largestSlices = 3;
constexpr double smallShare = 0.2;

QImage iconOf(const PMKApplicationRef& application) {
    if (!application->icon() || application->icon()->image().isNull()) {
        return {};
    }
    // The largest picture of the icon.
    const auto& pictures = application->icon()->image().representations();
    return *std::max_element(pictures.begin(), pictures.end(),
                             [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
}

QList<QImage> iconsOf(const PMKHourChartDatum& datum) {
    if (datum.isRemainder()) {
        return static_cast<const PMKRemaindersDatum&>(datum).icons();
    }
    return {datum.icon()};
}

} // namespace

PMKGenerateDataFromAppCounts::Data
PMKGenerateDataFromAppCounts::execute(const PMKAppCountMap& appCounts) const {
    Data data;
    quint64 total = 0;
    for (const auto& [application, count] : appCounts) {
        if (count == 0 || !application) {
            continue;
        }
        total += count;
        data.push_back(PMKHourChartDatum::hourChartDatum(count, iconOf(application), application->name()));
    }
    std::stable_sort(data.begin(), data.end(), [](const auto& a, const auto& b) { return *b < *a; });

    if (data.size() > largestSlices) {
        quint64 rest = 0;
        QList<QImage> icons;
        for (std::size_t i = largestSlices; i < data.size(); ++i) {
            rest += data[i]->count();
            icons.append(data[i]->icon());
        }
        data.resize(largestSlices);
        data.push_back(PMKRemaindersDatum::remaindersDatum(rest, std::move(icons)));
    }

    while (data.size() > 2 &&
           static_cast<double>(data[data.size() - 2]->count()) < smallShare * static_cast<double>(total)) {
        const auto last = data.back();
        data.pop_back();
        const auto secondToLast = data.back();
        data.pop_back();
        QList<QImage> icons;
        if (last->isRemainder()) {
            icons = iconsOf(*last) + iconsOf(*secondToLast);
        } else {
            icons = iconsOf(*secondToLast) + iconsOf(*last);
        }
        data.push_back(
            PMKRemaindersDatum::remaindersDatum(last->count() + secondToLast->count(), std::move(icons)));
    }
    return data;
}
