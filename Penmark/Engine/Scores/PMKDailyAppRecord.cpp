#include "Penmark/Engine/Scores/PMKDailyAppRecord.h"

PMKDailyAppRecord::PMKDailyAppRecord(QDateTime date, std::shared_ptr<PMKApplicationScore> applicationScore)
    : date_(std::move(date)), applicationScore_(std::move(applicationScore)) {}

std::shared_ptr<PMKApplication> PMKDailyAppRecord::application() const {
    return applicationScore_ ? applicationScore_->application() : nullptr;
}

QVariant PMKDailyAppRecord::dictionaryRepresentation() const {
    return applicationScore_ ? applicationScore_->dictionaryRepresentation() : QVariant();
}
