#include "PMKDailyTotalBookkeeper.h"

// The count is made once the bookkeeper is whole: GCC 16 warns of a member function called on a
// bookkeeper still being built.
PMKDailyTotalBookkeeper::PMKDailyTotalBookkeeper() {
    wordCount_ = emptyWordCount();
}

std::shared_ptr<PMKFragmentedWordCount> PMKDailyTotalBookkeeper::emptyWordCount() const {
    return wordCountFactory_.createDailyWordCount();
}

std::shared_ptr<PMKDailyTotalRecord> PMKDailyTotalBookkeeper::recordForDate(const QDateTime& date) const {
    return recordFactory_.createRecordWithWordCount(wordCount_, date);
}

bool PMKDailyTotalBookkeeper::saveRecords(PMKDailyTotalRecordRepository& repository,
                                          const QDateTime& date) const {
    return repository.save(recordForDate(date).get());
}

void PMKDailyTotalBookkeeper::importExistingRecords(PMKDailyTotalRecordRepository& repository,
                                                    const QDateTime& date) {
    wordCount_ = importWordCount(repository, date);
    if (wordCount_->count() == 0) {
        // The day starts again from nothing only when it has no stored entry: one that cannot be read is
        // kept aside before the next save replaces it.
        if (const auto stored = repository.dataStore()->findForDay(date);
            stored && !stored->isEmpty() && !repository.findByDate(date)) {
            // A copy that cannot be kept is logged by the store, which then refuses every save of the file.
            static_cast<void>(repository.dataStore()->keepCopyOfDamagedEntry(
                stored->firstKey(), QStringLiteral("not a list of 24 word counts")));
        }
    }
}

std::shared_ptr<PMKFragmentedWordCount>
PMKDailyTotalBookkeeper::importWordCount(PMKDailyTotalRecordRepository& repository,
                                         const QDateTime& date) const {
    const auto record = repository.findByDate(date);
    if (record && record->wordCount()) {
        record->wordCount()->setCurrentFragment(PMKDayFragmentIndex(0));
        return record->wordCount();
    }
    return emptyWordCount();
}
