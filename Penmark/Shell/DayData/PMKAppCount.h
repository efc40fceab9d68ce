#pragma once

#include "Penmark/Shell/DayData/PMKAppData.h"

#include <memory>

// One row of a day: an application with its number of words. Rows are compared by identity, so a
// view can tell two rows of the same application apart; they are shared (std::shared_ptr) between
// the day data and the views that list them. Main thread only.
class PMKAppCount {
public:
    PMKAppCount(PMKAppData appData, quint64 count) : appData_(std::move(appData)), count_(count) {}
    static std::shared_ptr<PMKAppCount> appCountWithAppData(PMKAppData appData, quint64 count) {
        return std::make_shared<PMKAppCount>(std::move(appData), count);
    }

    const PMKAppData& appData() const { return appData_; }
    quint64 count() const { return count_; }
    const QString& name() const { return appData_.name(); }
    const QString& identifier() const { return appData_.identifier(); }
    const IconImage& icon() const { return appData_.icon(); }

    // "name (identifier), count"
    QString description() const;

private:
    PMKAppData appData_;
    quint64 count_;
};

using PMKAppCounts = std::vector<std::shared_ptr<PMKAppCount>>;
