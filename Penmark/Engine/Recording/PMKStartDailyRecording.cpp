#include "PMKStartDailyRecording.h"

#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"
#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Platform/Mockbench/MBXNotificationCenter.h"

PMKStartDailyRecording::PMKStartDailyRecording(Collaborators collaborators)
    : collaborators_(std::move(collaborators)),
      recorder_(collaborators_.recorder ? collaborators_.recorder : PMKRecorder::recorder()),
      center_(collaborators_.center ? collaborators_.center : notificationCenter()),
      alarmFactory_(collaborators_.alarmFactory
                        ? collaborators_.alarmFactory
                        : std::make_shared<PMKAlarmFactory>(recorder_->clock(), center_)) {
    if (!collaborators_.repositories) {
        programStop(QStringLiteral("the daily recording was started without repositories"));
    }
}

PMKStartDailyRecording::~PMKStartDailyRecording() {
    if (recording_) {
        stopRecording();
    }
}

std::shared_ptr<NotificationCenter> PMKStartDailyRecording::notificationCenter() {
    return MBXNotificationCenter::defaultCenter();
}

std::shared_ptr<PMKDailyTotalRecording> PMKStartDailyRecording::dailyTotalRecording() const {
    if (!dailyTotalRecording_) {
        dailyTotalRecording_ = PMKDailyTotalRecording::dailyTotalRecording(collaborators_.repositories);
    }
    return dailyTotalRecording_;
}

std::shared_ptr<PMKDailyAppRecording> PMKStartDailyRecording::dailyAppRecording() const {
    if (!dailyAppRecording_) {
        dailyAppRecording_ = PMKDailyAppRecording::dailyAppRecording(
            collaborators_.repositories, center_, collaborators_.makeRunningApplicationLister);
    }
    return dailyAppRecording_;
}

std::shared_ptr<PMKRecordsWordCounts> PMKStartDailyRecording::dailyFileRecording() const {
    if (!dailyFileRecordingMade_) {
        dailyFileRecordingMade_ = true;
        if (collaborators_.makeDailyFileRecording) {
            dailyFileRecording_ = collaborators_.makeDailyFileRecording();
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

void PMKStartDailyRecording::registerObservers() {
    PMKRecorder* recorder = recorder_.get();
    PMKDailyTotalRecording* total = dailyTotalRecording().get();
    PMKDailyAppRecording* perApplication = dailyAppRecording().get();
    center_->addObserver(recorder, PMKQuicksaveIntervalDidPassNotification, nullptr,
                         [recorder](const Notification&) { recorder->quicksave(); });
    center_->addObserver(recorder, PMKManualSaveTriggeredNotification, nullptr,
                         [recorder](const Notification&) { recorder->quicksave(); });
    center_->addObserver(recorder, PMKHourDidPassNotification, nullptr,
                         [recorder](const Notification&) { recorder->hourDidPass(); });
    center_->addObserver(total, PMKWordCountDidIncreaseNotification, nullptr,
                         [total](const Notification&) { total->wordCountDidIncrease(); });
    center_->addObserver(perApplication, PMKWordCountDidIncreaseNotification, nullptr,
                         [perApplication](const Notification&) { perApplication->wordCountDidIncrease(); });
}

void PMKStartDailyRecording::removeObservers() {
    center_->removeObserver(recorder_.get(), PMKQuicksaveIntervalDidPassNotification);
    center_->removeObserver(recorder_.get(), PMKManualSaveTriggeredNotification);
    center_->removeObserver(recorder_.get(), PMKHourDidPassNotification);
    if (dailyTotalRecording_) {
        center_->removeObserver(dailyTotalRecording_.get(), PMKWordCountDidIncreaseNotification);
    }
    if (dailyAppRecording_) {
        center_->removeObserver(dailyAppRecording_.get(), PMKWordCountDidIncreaseNotification);
    }
}

void PMKStartDailyRecording::startTimers() {
    const std::shared_ptr<PMKTimeable> alarms[] = {alarmFactory_->quicksavingAlarm(),
                                                   alarmFactory_->hourAlarm(), alarmFactory_->wakeDetector()};
    for (const auto& alarm : alarms) {
        if (alarm) {
            alarm->activateOnRunLoop();
            timers_.push_back(alarm);
        }
    }
}

void PMKStartDailyRecording::stopRecording() {
    recorder_->stopRecording();
    removeObservers();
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
    const auto lister = collaborators_.makeRunningApplicationLister
                            ? collaborators_.makeRunningApplicationLister()
                            : std::static_pointer_cast<PMKKnowsRunningApplications>(
                                  PMKRunningApplicationLister::runningApplicationLister(
                                      collaborators_.repositories->workspace()));
    return PMKApplicationPool::applicationPoolFrom(*whitelist(), *lister);
}
