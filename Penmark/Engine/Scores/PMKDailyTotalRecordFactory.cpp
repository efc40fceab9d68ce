#include "Penmark/Engine/Scores/PMKDailyTotalRecordFactory.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Platform/Diagnostics/NamedException.h"

std::shared_ptr<PMKDailyTotalRecord>
PMKDailyTotalRecordFactory::createRecordWithWordCount(std::shared_ptr<PMKFragmentedWordCount> wordCount,
                                                      const QDateTime& date) const {
    return std::make_shared<PMKDailyTotalRecord>(std::move(wordCount), date);
}

std::shared_ptr<PMKDailyTotalRecord>
PMKDailyTotalRecordFactory::reconstituteRecord(const QVariantMap& dictionary) const {
    const QDateTime date = reconstituteDate(dictionary);
    if (!date.isValid()) {
        return nullptr;
    }
    try {
        return createRecordWithWordCount(reconstituteWordCount(dictionary), date);
    } catch (const NamedException&) {
        return nullptr;
    }
}

QDateTime PMKDailyTotalRecordFactory::reconstituteDate(const QVariantMap& dictionary) const {
    if (dictionary.isEmpty()) {
        return {};
    }
    return dateWithIrrelevantTimeFromIsoString(dictionary.firstKey());
}

std::shared_ptr<PMKFragmentedWordCount>
PMKDailyTotalRecordFactory::reconstituteWordCount(const QVariantMap& dictionary) const {
    if (dictionary.isEmpty()) {
        return nullptr;
    }
    return wordCountFactory_.reconstituteDailyWordCount(dictionary.first().toList());
}
