#include "PMKRecorder.h"

#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Shared/Dispatch/MainThread.h"

#include <algorithm>

PMKRecorder::PMKRecorder(std::vector<Participant> recordingServices, std::shared_ptr<PMKClock> clock)
    : clock_(std::move(clock)) {
    if (!clock_) {
        programStop(QStringLiteral("the recorder was made without a clock"));
    }
    for (const Participant& service : recordingServices) {
        addRecordingService(service);
    }
}

void PMKRecorder::addRecordingService(const Participant& service) {
    if (service && std::find(recordingServices_.begin(), recordingServices_.end(), service) ==
                       recordingServices_.end()) {
        recordingServices_.push_back(service);
    }
}

void PMKRecorder::forEachRecordingService(const std::function<void(PMKRecordingService&)>& action) const {
    const std::vector<Participant> services = recordingServices_;
    for (const Participant& participant : services) {
        if (auto* service = dynamic_cast<PMKRecordingService*>(participant.get())) {
            action(*service);
        }
    }
}

void PMKRecorder::startRecording() {
    Q_ASSERT(Dispatch::isMainThread());
    if (recording_) {
        throw NamedException(
            ExceptionName::internalInconsistency,
            QStringLiteral("cannot start recorder twice in a row without stopping it first"));
    }
    const QDateTime date = clock()->nowWithDeltaToTheHour();
    recording_ = true;
    startRecordingFor(date);
    cachedToday_ = calendar().date(date);
}

void PMKRecorder::startRecordingFor(const QDateTime& date) {
    const PMKDayFragmentIndex fragment = dayFragmentIndexForDate(date);
    forEachRecordingService([&](PMKRecordingService& service) {
        service.startWithDate(date);
        service.recordIntoFragment(fragment);
    });
}

void PMKRecorder::save() {
    Q_ASSERT(Dispatch::isMainThread());
    if (!recording_) {
        return;
    }
    const std::vector<Participant> services = recordingServices_;
    for (const Participant& service : services) {
        service->record();
    }
}

void PMKRecorder::hourDidPass() {
    Q_ASSERT(Dispatch::isMainThread());
    if (!recording_) {
        return;
    }
    const QDateTime date = clock()->nowWithDeltaToTheHour();
    if (!cachedDateIsOnTheSameDayAs(date)) {
        changeRecordingDayTo(date);
    }
    changeRecordingFragmentsAccordingTo(date);
}

void PMKRecorder::changeRecordingDayTo(const QDateTime& date) {
    cachedToday_ = calendar().date(date);
    forEachRecordingService([&](PMKRecordingService& service) { service.changeRecordingDayTo(date); });
}

void PMKRecorder::changeRecordingFragmentsAccordingTo(const QDateTime& date) {
    const PMKDayFragmentIndex fragment = dayFragmentIndexForDate(date);
    forEachRecordingService([&](PMKRecordingService& service) { service.recordIntoFragment(fragment); });
}

void PMKRecorder::stopRecording() {
    Q_ASSERT(Dispatch::isMainThread());
    forEachRecordingService([](PMKRecordingService& service) { service.stop(); });
    recording_ = false;
}

PMKDayFragmentIndex PMKRecorder::dayFragmentIndexForDate(const QDateTime& date) const {
    return PMKDayFragmentIndex(static_cast<quint64>(calendar().hour(date)));
}

bool PMKRecorder::cachedDateIsOnTheSameDayAs(const QDateTime& date) const {
    return calendar().date(date) == cachedToday_;
}
