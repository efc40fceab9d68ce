#include "PMKDailyTotalRecording.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"

#include <spdlog/spdlog.h>

PMKDailyTotalRecording::PMKDailyTotalRecording(std::unique_ptr<PMKDailyTotalBookkeeper> bookkeeper,
                                               std::shared_ptr<PMKRepositories> repositories)
    : bookkeeper_(std::move(bookkeeper)), repositories_(std::move(repositories)) {}

std::shared_ptr<PMKDailyTotalRecording>
PMKDailyTotalRecording::dailyTotalRecording(std::shared_ptr<PMKRepositories> repositories) {
    return std::make_shared<PMKDailyTotalRecording>(PMKDailyTotalBookkeeper::bookkeeper(),
                                                    std::move(repositories));
}

std::shared_ptr<PMKDailyTotalRecordRepository> PMKDailyTotalRecording::repository() {
    if (!repository_) {
        repository_ = repositories_->dailyTotalRecordRepository();
    }
    return repository_;
}

QDateTime PMKDailyTotalRecording::recordingDate() const {
    return dateWithIrrelevantTimeFromIsoString(recordingDay_);
}

void PMKDailyTotalRecording::startWithDate(const QDateTime& date) {
    recordingDay_ = descriptionAsIsoDateOnly(date);
    importDay();
}

void PMKDailyTotalRecording::importDay() {
    if (!bookkeeper_) {
        return;
    }
    // A day whose save is still pending holds newer counts than its stored entry.
    if (const auto pending = pending_.take(recordingDay_)) {
        if (const auto record =
                repository()->recordFactory().reconstituteRecord({{recordingDay_, *pending}})) {
            bookkeeper_->setWordCount(record->wordCount());
            bookkeeper_->activateFragment(PMKDayFragmentIndex(0));
            return;
        }
    }
    bookkeeper_->importExistingRecords(*repository(), recordingDate());
}

bool PMKDailyTotalRecording::saveToday() {
    if (!bookkeeper_) {
        return true;
    }
    const bool pendingWritten = pending_.retry(*repository()->dataStore());
    const bool todayWritten = bookkeeper_->saveRecords(*repository(), recordingDate());
    lastSaveSucceeded_ = pendingWritten && todayWritten;
    lastSaveError_ = lastSaveSucceeded_ ? QString() : repository()->dataStore()->lastWriteError();
    return todayWritten;
}

void PMKDailyTotalRecording::raiseHoursToAtLeast(const QList<quint64>& floor) {
    if (bookkeeper_ && bookkeeper_->wordCount()->raiseFragmentsToAtLeast(floor)) {
        spdlog::warn(
            "the day total of {} was below the sum of the applications' counts in some hours (a save "
            "was interrupted); those hours were raised to that sum",
            recordingDay_.toStdString());
    }
}

void PMKDailyTotalRecording::record() {
    if (!saveToday()) {
        spdlog::warn("could not save the day total; trying again at the next save");
    }
}

void PMKDailyTotalRecording::changeRecordingDayTo(const QDateTime& date) {
    if (bookkeeper_ && !saveToday()) {
        spdlog::warn("could not save the day total of {}; trying again at the next save",
                     recordingDay_.toStdString());
        pending_.add(bookkeeper_->recordForDate(recordingDate())->dictionaryRepresentation().toMap());
    }
    if (bookkeeper_) {
        bookkeeper_->reset();
    }
    recordingDay_ = descriptionAsIsoDateOnly(date);
    importDay();
}

void PMKDailyTotalRecording::recordIntoFragment(PMKDayFragmentIndex fragment) {
    if (bookkeeper_) {
        bookkeeper_->activateFragment(fragment);
    }
}

void PMKDailyTotalRecording::stop() {
    record();
    // The minute's saves went to the journal: the file itself holds the day again from now on.
    if (bookkeeper_ && !repository()->dataStore()->foldJournal()) {
        spdlog::warn("could not fold the day totals' journal into its file; it is folded at the next start");
    }
    bookkeeper_.reset();
}

void PMKDailyTotalRecording::wordCountDidIncrease() {
    if (bookkeeper_) {
        bookkeeper_->incrementWordCount();
    }
}

quint64 PMKDailyTotalRecording::dailyTotalWordCount() const {
    return bookkeeper_ ? bookkeeper_->dailyTotal() : 0;
}
