#include "PMKStartDailyRecording.h"

#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"

PMKStartDailyRecording::PMKStartDailyRecording(Collaborators collaborators)
    : center_(std::move(collaborators.center)), repositories_(std::move(collaborators.repositories)),
      makeRunningApplicationLister_(std::move(collaborators.makeRunningApplicationLister)),
      makeDailyFileRecording_(std::move(collaborators.makeDailyFileRecording)),
      recorder_(std::move(collaborators.recorder)), alarmFactory_(std::move(collaborators.alarmFactory)) {
    if (!recorder_ || !center_ || !repositories_ || !makeRunningApplicationLister_) {
        programStop(QStringLiteral("the daily recording was started without its recorder, notification "
                                   "centre, repositories or running applications"));
    }
    if (!alarmFactory_) {
        alarmFactory_ = std::make_unique<PMKAlarmFactory>(recorder_->clock(), center_);
    }
}

PMKStartDailyRecording::~PMKStartDailyRecording() {
    if (recording_) {
        stopRecording();
    }
}

std::shared_ptr<PMKDailyTotalRecording> PMKStartDailyRecording::dailyTotalRecording() const {
    if (!dailyTotalRecording_) {
        dailyTotalRecording_ = PMKDailyTotalRecording::dailyTotalRecording(repositories_);
    }
    return dailyTotalRecording_;
}

std::shared_ptr<PMKDailyAppRecording> PMKStartDailyRecording::dailyAppRecording() const {
    if (!dailyAppRecording_) {
        dailyAppRecording_ =
            PMKDailyAppRecording::dailyAppRecording(repositories_, center_, makeRunningApplicationLister_);
    }
    return dailyAppRecording_;
}

std::shared_ptr<PMKRecordsWordCounts> PMKStartDailyRecording::dailyFileRecording() const {
    if (!dailyFileRecordingMade_) {
        dailyFileRecordingMade_ = true;
        if (makeDailyFileRecording_) {
            dailyFileRecording_ = makeDailyFileRecording_();
        }
    }
    return dailyFileRecording_;
}

void PMKStartDailyRecording::startRecording() {
    if (recording_) {
        throw NamedException(ExceptionName::internalInconsistency,
                             QStringLiteral("Stop Recording before calling -startRecording: again"));
    }
    // The total is saved before the applications' records: a save cut short between the two never
    // leaves an application with more words in an hour than the total of that hour.
    recorder_->addRecordingService(dailyTotalRecording());
    recorder_->addRecordingService(dailyAppRecording());
    recorder_->addRecordingService(dailyFileRecording());
    registerObservers();
    recorder_->startRecording();
    reconcileTodaysTotal();
    startTimers();
    recording_ = true;
}

void PMKStartDailyRecording::reconcileTodaysTotal() {
    QList<quint64> applicationsSum(qsizetype(PMKDayFragmentIndex::fragmentCount), 0);
    for (const auto& score : dailyAppRecording()->dailyApplicationScores()) {
        const QList<quint64> hours = score->wordCount()->integerValueFragments();
        for (qsizetype i = 0; i < hours.size() && i < applicationsSum.size(); ++i) {
            applicationsSum[i] = PMKWordCount::saturatingSum(applicationsSum[i], hours[i]);
        }
    }
    dailyTotalRecording()->raiseHoursToAtLeast(applicationsSum);
}

QStringList PMKStartDailyRecording::unsavedRecordFiles() const {
    QStringList unsaved;
    if (dailyTotalRecording_ && !dailyTotalRecording_->lastSaveSucceeded()) {
        unsaved.append(PMKRecordFileName::dailyTotals);
    }
    if (dailyAppRecording_ && !dailyAppRecording_->lastSaveSucceeded()) {
        unsaved.append(PMKRecordFileName::appRecords);
    }
    return unsaved;
}

void PMKStartDailyRecording::postSaveOutcome() {
    const QStringList unsaved = unsavedRecordFiles();
    if (unsaved.isEmpty()) {
        center_->post(PMKRecordFilesDidSaveNotification, this);
        return;
    }
    QString reason = dailyTotalRecording_->lastSaveError();
    if (reason.isEmpty()) {
        reason = dailyAppRecording_->lastSaveError();
    }
    center_->post(PMKRecordFilesDidFailToSaveNotification, this,
                  {{PMKRecordFilesSaveKey::files, unsaved}, {PMKRecordFilesSaveKey::reason, reason}});
}

void PMKStartDailyRecording::registerObservers() {
    PMKRecorder* recorder = recorder_.get();
    PMKDailyTotalRecording* total = dailyTotalRecording().get();
    PMKDailyAppRecording* perApplication = dailyAppRecording().get();
    const auto observe = [this](const QString& name, NotificationCenter::Handler handler) {
        observations_.push_back(center_->addObserver(name, nullptr, std::move(handler)));
    };
    observe(PMKQuicksaveIntervalDidPassNotification, [this, recorder](const Notification&) {
        recorder->quicksave();
        postSaveOutcome();
    });
    observe(PMKManualSaveTriggeredNotification, [this, recorder](const Notification&) {
        recorder->quicksave();
        postSaveOutcome();
    });
    // Only a change of the day saves at the hour beat.
    observe(PMKHourDidPassNotification, [this, recorder](const Notification&) {
        const QDate before = recorder->cachedToday();
        recorder->hourDidPass();
        if (recorder->cachedToday() != before) {
            postSaveOutcome();
        }
    });
    observe(PMKWordCountDidIncreaseNotification,
            [total](const Notification&) { total->wordCountDidIncrease(); });
    observe(PMKWordCountDidIncreaseNotification,
            [perApplication](const Notification&) { perApplication->wordCountDidIncrease(); });
}

void PMKStartDailyRecording::startTimers() {
    std::unique_ptr<PMKTimeable> alarms[] = {alarmFactory_->quicksavingAlarm(), alarmFactory_->hourAlarm(),
                                             alarmFactory_->wakeDetector()};
    for (auto& alarm : alarms) {
        if (alarm) {
            alarm->activateOnRunLoop();
            timers_.push_back(std::move(alarm));
        }
    }
}

void PMKStartDailyRecording::stopRecording() {
    recorder_->stopRecording();
    observations_.clear();
    for (const auto& timer : timers_) {
        timer->invalidate();
    }
    timers_.clear();
    recording_ = false;
}

std::vector<std::shared_ptr<PMKApplicationScore>> PMKStartDailyRecording::dailyApplicationScores() const {
    return dailyAppRecording()->dailyApplicationScores();
}

quint64 PMKStartDailyRecording::dailyTotalWordCount() const {
    return dailyTotalRecording()->dailyTotalWordCount();
}

std::shared_ptr<PMKApplicationWhitelist> PMKStartDailyRecording::whitelist() const {
    return dailyAppRecording()->whitelist();
}

std::shared_ptr<PMKApplicationPool> PMKStartDailyRecording::applicationPool() const {
    const auto lister = makeRunningApplicationLister_();
    return PMKApplicationPool::applicationPoolFrom(*whitelist(), *lister);
}
