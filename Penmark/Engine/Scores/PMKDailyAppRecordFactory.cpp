#include "Penmark/Engine/Scores/PMKDailyAppRecordFactory.h"

#include "Platform/Diagnostics/NamedException.h"

PMKDailyAppRecordFactory::PMKDailyAppRecordFactory(
    std::shared_ptr<PMKApplicationScoreFactory> applicationScoreFactory)
    : applicationScoreFactory_(std::move(applicationScoreFactory)) {}

std::shared_ptr<PMKDailyAppRecord>
PMKDailyAppRecordFactory::createRecordForDate(const QDateTime& date,
                                              std::shared_ptr<PMKApplicationScore> score) const {
    return std::make_shared<PMKDailyAppRecord>(date, std::move(score));
}

std::shared_ptr<PMKDailyAppRecordSet> PMKDailyAppRecordFactory::createRecordSetForDate(
    const QDateTime& date, const std::vector<std::shared_ptr<PMKApplicationScore>>& scores) const {
    auto set = PMKDailyAppRecordSet::recordSet();
    for (const auto& score : scores) {
        set->addRecord(createRecordForDate(date, score));
    }
    return set;
}

std::shared_ptr<PMKDailyAppRecord>
PMKDailyAppRecordFactory::reconstituteRecordForDate(const QDateTime& date, const QVariantMap& element) const {
    auto score = applicationScoreFactory()->reconstituteApplicationScore(element);
    if (!score) {
        return nullptr;
    }
    return createRecordForDate(date, std::move(score));
}

std::shared_ptr<PMKDailyAppRecordSet>
PMKDailyAppRecordFactory::reconstituteRecordSetForDate(const QDateTime& date,
                                                       const QVariant& dataRepresentation) const {
    if (!date.isValid() || dataRepresentation.typeId() != QMetaType::QVariantList) {
        return nullptr;
    }
    auto set = PMKDailyAppRecordSet::recordSet();
    for (const QVariant& element : dataRepresentation.toList()) {
        try {
            if (auto record = reconstituteRecordForDate(date, element.toMap())) {
                set->addRecord(std::move(record));
            }
        } catch (const NamedException&) {
            // A damaged element is left out; the file keeps it untouched.
        }
    }
    return set;
}
