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
    // The clock and centre default to the system clock and the default centre.
    explicit PMKAlarmFactory(std::shared_ptr<PMKClock> clock = nullptr,
                             std::shared_ptr<NotificationCenter> center = nullptr);
    virtual ~PMKAlarmFactory() = default;

    static std::shared_ptr<PMKAlarmFactory> alarmFactory() { return std::make_shared<PMKAlarmFactory>(); }

    virtual std::shared_ptr<PMKTimeable> quicksavingAlarm() const;
    virtual std::shared_ptr<PMKTimeable> hourAlarm() const;
    virtual std::shared_ptr<PMKTimeable> wakeDetector() const;

private:
    std::shared_ptr<PMKClock> clock_;
    std::shared_ptr<NotificationCenter> center_;
};
