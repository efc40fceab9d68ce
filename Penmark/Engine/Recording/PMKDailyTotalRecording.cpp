#include "PMKDailyTotalRecording.h"

#include "Penmark/Engine/Records/PMKIsoFormatter.h"

#include <spdlog/spdlog.h>

PMKDailyTotalRecording::PMKDailyTotalRecording(std::shared_ptr<PMKDailyTotalBookkeeper> bookkeeper,
                                               std::shared_ptr<PMKRepositories> repositories)
    : bookkeeper_(std::move(bookkeeper)), repositories_(std::move(repositories)) {}

std::shared_ptr<PMKDailyTotalRecording>
PMKDailyTotalRecording::dailyTotalRecording(std::shared_ptr<PMKRepositories> repositories) {
    return std::make_shared<PMKDailyTotalRecording>(PMKDailyTotalBookkeeper::bookkeeper(),
                                                    std::move(repositories));
}

std::shared_ptr<PMKDailyTotalRecordRepository> PMKDailyTotalRecording::repository() {
    if (!repository_) {
        const auto repositories = repositories_ ? repositories_ : PMKRepositories::defaultInstance();
        repository_ = repositories->dailyTotalRecordRepository();
    }
    return repository_;
}

void PMKDailyTotalRecording::startWithDate(const QDateTime& date) {
    recordingDate_ = date;
    importDay(date);
}

void PMKDailyTotalRecording::importDay(const QDateTime& date) {
    if (!bookkeeper_) {
        return;
    }
    // A day whose save is still pending holds newer counts than its stored entry.
    if (const auto pending = pending_.take(descriptionAsIsoDateOnly(date))) {
        const QString key = descriptionAsIsoDateOnly(date);
        if (const auto record = repository()->recordFactory()->reconstituteRecord({{key, *pending}})) {
            bookkeeper_->setWordCount(record->wordCount());
            bookkeeper_->activateFragment(PMKDayFragmentIndex(0));
            return;
        }
    }
    bookkeeper_->importExistingRecords(*repository(), date);
}

bool PMKDailyTotalRecording::saveToday() {
    if (!bookkeeper_) {
        return true;
    }
    if (!pending_.retry(*repository()->dataStore())) {
        spdlog::warn("the total of an earlier day is still unsaved; trying again at the next save");
    }
    return bookkeeper_->saveRecords(*repository(), recordingDate_);
}

void PMKDailyTotalRecording::record() {
    if (!saveToday()) {
        spdlog::warn("could not save the day total; trying again at the next save");
    }
}

void PMKDailyTotalRecording::changeRecordingDayTo(const QDateTime& date) {
    if (bookkeeper_ && !saveToday()) {
        spdlog::warn("could not save the day total of {}; trying again at the next save",
                     descriptionAsIsoDateOnly(recordingDate_).toStdString());
        pending_.add(bookkeeper_->recordForDate(recordingDate_)->dictionaryRepresentation().toMap());
    }
    if (bookkeeper_) {
        bookkeeper_->reset();
    }
    recordingDate_ = date;
    importDay(date);
}

void PMKDailyTotalRecording::recordIntoFragment(PMKDayFragmentIndex fragment) {
    if (bookkeeper_) {
        bookkeeper_->activateFragment(fragment);
    }
}

void PMKDailyTotalRecording::stop() {
    record();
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
