#include "Penmark/Engine/Scores/PMKDailyTotalRecord.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"

#include <QVariantMap>

PMKDailyTotalRecord::PMKDailyTotalRecord(std::shared_ptr<PMKFragmentedWordCount> wordCount, QDateTime date)
    : wordCount_(std::move(wordCount)), date_(std::move(date)) {}

QVariant PMKDailyTotalRecord::dictionaryRepresentation() const {
    return QVariantMap{
        {descriptionAsIsoDateOnly(date_), wordCount_ ? wordCount_->dictionaryRepresentation() : QVariant()}};
}
