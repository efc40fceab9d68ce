#pragma once

#include "Penmark/Engine/Recording/PMKDailyTotalBookkeeper.h"
#include "Penmark/Engine/Recording/PMKKnowsDailyTotalWordCount.h"
#include "Penmark/Engine/Recording/PMKPendingRecords.h"
#include "Penmark/Engine/Recording/PMKRecordingService.h"
#include "Penmark/Engine/Records/PMKRepositories.h"

#include <memory>

// Counts every word, in all applications, into today's total (word_count_stats.plist).
//
// The day being recorded is kept as its day key, fixed when recording starts and at each day change, so
// that a change of the time zone never moves today's counts onto another day.
//
// A day whose final save failed stays pending and is written again at every later save; a day that is
// recorded again (the clock was set back, the zone moved west) continues from its stored or pending
// counts.
//
// Shared: held by the daily recording controller and by the recorder that drives it.
// Main thread only.
class PMKDailyTotalRecording final : public PMKRecordingService, public PMKKnowsDailyTotalWordCount {
public:
    // The day totals are kept in the repositories' daily total record repository.
    PMKDailyTotalRecording(std::unique_ptr<PMKDailyTotalBookkeeper> bookkeeper,
                           std::shared_ptr<PMKRepositories> repositories);
    static std::shared_ptr<PMKDailyTotalRecording>
    dailyTotalRecording(std::shared_ptr<PMKRepositories> repositories);

    std::shared_ptr<PMKDailyTotalRecordRepository> repository();
    void setRepository(std::shared_ptr<PMKDailyTotalRecordRepository> repository) {
        repository_ = std::move(repository);
    }
    // nullptr once stopped.
    PMKDailyTotalBookkeeper* bookkeeper() const { return bookkeeper_.get(); }
    // The start of the recorded day in the current time zone.
    QDateTime recordingDate() const;
    const PMKPendingRecords& pendingRecords() const { return pending_; }

    void startWithDate(const QDateTime& date) override;
    void record() override;
    void changeRecordingDayTo(const QDateTime& date) override;
    void recordIntoFragment(PMKDayFragmentIndex fragment) override;
    // Saves once more and lets go of the bookkeeper: a stopped service neither counts nor saves again.
    void stop() override;

    // Handler of "Word Count Did Increase".
    void wordCountDidIncrease();
    quint64 dailyTotalWordCount() const override;

    // Whether the last save wrote today and every pending day.
    bool lastSaveSucceeded() const { return lastSaveSucceeded_; }
    // Why the last save failed (the file's path and the system's words); empty after a successful one.
    const QString& lastSaveError() const { return lastSaveError_; }
    // Raises each of today's hours below the given count (slot 0 first) to it, with a log line: every
    // word counted for an application was also typed in all applications.
    void raiseHoursToAtLeast(const QList<quint64>& floor);

private:
    [[nodiscard]] bool saveToday();
    void importDay();

    std::unique_ptr<PMKDailyTotalBookkeeper> bookkeeper_;
    std::shared_ptr<PMKRepositories> repositories_;
    std::shared_ptr<PMKDailyTotalRecordRepository> repository_;
    QString recordingDay_;
    PMKPendingRecords pending_;
    bool lastSaveSucceeded_ = true;
    QString lastSaveError_;
};
