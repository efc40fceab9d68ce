#pragma once

#include "Penmark/Engine/Scores/PMKApplicationScoreFactory.h"
#include "Penmark/Engine/Scores/PMKDailyAppRecordSet.h"

#include <QVariantList>
#include <memory>
#include <vector>

// Makes per-application records and rebuilds a day's record set from its stored array.
// Shared: held by the repository and the bookkeeping that make records with it.
// Main thread only.
class PMKDailyAppRecordFactory {
public:
    explicit PMKDailyAppRecordFactory(std::shared_ptr<PMKApplicationScoreFactory> applicationScoreFactory);

    const std::shared_ptr<PMKApplicationScoreFactory>& applicationScoreFactory() const {
        return applicationScoreFactory_;
    }

    std::shared_ptr<PMKDailyAppRecord> createRecordForDate(const QDateTime& date,
                                                           std::shared_ptr<PMKApplicationScore> score) const;
    std::shared_ptr<PMKDailyAppRecordSet>
    createRecordSetForDate(const QDateTime& date,
                           const std::vector<std::shared_ptr<PMKApplicationScore>>& scores) const;

    // Throws NamedException for counts that are not 24 numbers; nullptr for an unknown application.
    std::shared_ptr<PMKDailyAppRecord> reconstituteRecordForDate(const QDateTime& date,
                                                                 const QVariantMap& element) const;
    // nullptr for an invalid date or a value that is not an array; elements that cannot be rebuilt are
    // left out, the others stay.
    std::shared_ptr<PMKDailyAppRecordSet>
    reconstituteRecordSetForDate(const QDateTime& date, const QVariant& dataRepresentation) const;

private:
    std::shared_ptr<PMKApplicationScoreFactory> applicationScoreFactory_;
};
