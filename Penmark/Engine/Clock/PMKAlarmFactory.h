#pragma once

#include "Penmark/Engine/Clock/PMKClock.h"
#include "Penmark/Engine/Clock/PMKTimeable.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

// Makes the recorder's beats: the quicksaving alarm, the hour alarm and the wake detector that keeps
// the hour alarm right across sleep and clock changes.
// Main thread only.
class PMKAlarmFactory {
public:
    // The alarms read the clock and post on the centre; both are required.
    PMKAlarmFactory(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center);
    virtual ~PMKAlarmFactory() = default;

    PMKAlarmFactory(const PMKAlarmFactory&) = delete;
    PMKAlarmFactory& operator=(const PMKAlarmFactory&) = delete;

    // Each call makes a new alarm, owned by the caller; a subclass may make none (nullptr).
    virtual std::unique_ptr<PMKTimeable> quicksavingAlarm() const;
    virtual std::unique_ptr<PMKTimeable> hourAlarm() const;
    virtual std::unique_ptr<PMKTimeable> wakeDetector() const;

protected:
    // For subclasses that make every alarm themselves.
    PMKAlarmFactory() = default;

private:
    std::shared_ptr<PMKClock> clock_;
    std::shared_ptr<NotificationCenter> center_;
};
