#pragma once

#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"
#include "Penmark/Engine/Recording/PMKRecordsWordCounts.h"

#include <QDateTime>

// A full participant of the recorder: keeps one kind of count for the current day.
// Main thread only.
class PMKRecordingService : public PMKRecordsWordCounts {
public:
    virtual void startWithDate(const QDateTime& date) = 0;
    virtual void stop() = 0;
    // Saves the old day and starts the given one.
    virtual void changeRecordingDayTo(const QDateTime& date) = 0;
    // Makes the hour slot current.
    virtual void recordIntoFragment(PMKDayFragmentIndex fragment) = 0;
};
