#pragma once

#include "Penmark/Engine/Clock/PMKClock.h"
#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"
#include "Penmark/Engine/Recording/PMKRecordingService.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

// Drives the recording participants through the day: starts them with the current date and hour,
// switches them to each new hour slot, tells them when the day changed, has them save, and stops them.
// Participants that only save (PMKRecordsWordCounts) take part in saving only. The participants are
// independent; the order in which they are called carries no meaning.
//
// The day being recorded is kept as a calendar date, fixed at start and at each day change, and compared
// with today's date in the calendar's current zone: a change of the time zone that moves the clock onto
// another date is a day change at the next hour beat.
//
// Main thread only.
class PMKRecorder {
public:
    using Participant = std::shared_ptr<PMKRecordsWordCounts>;

    // The clock is required.
    PMKRecorder(std::vector<Participant> recordingServices, std::shared_ptr<PMKClock> clock);

    bool isActive() const { return recording_; }
    // The calendar date of the day being recorded.
    const QDate& cachedToday() const { return cachedToday_; }
    const std::shared_ptr<PMKClock>& clock() const { return clock_; }
    MBXCalendar calendar() const { return clock_->calendar(); }

    // Adds a participant once; adding it again changes nothing.
    void addRecordingService(const Participant& service);
    std::vector<Participant> activeRecordingServices() const { return recordingServices_; }

    // Throws NamedException (internal inconsistency) when already active.
    void startRecording();
    // Handler of the save beats.
    void quicksave() { save(); }
    // Every participant saves; nothing while inactive.
    void save();
    // Handler of "Hour Did Pass": changes the day when it changed, then switches to the hour's slot.
    void hourDidPass();
    // Stops every full participant and becomes inactive; stopping twice lets them save once more.
    void stopRecording();

    PMKDayFragmentIndex dayFragmentIndexForDate(const QDateTime& date) const;
    bool cachedDateIsOnTheSameDayAs(const QDateTime& date) const;

private:
    void startRecordingFor(const QDateTime& date);
    void changeRecordingDayTo(const QDateTime& date);
    void changeRecordingFragmentsAccordingTo(const QDateTime& date);
    void forEachRecordingService(const std::function<void(PMKRecordingService&)>& action) const;

    std::vector<Participant> recordingServices_;
    std::shared_ptr<PMKClock> clock_;
    QDate cachedToday_;
    bool recording_ = false;
};
