#include "PMKAlarmFactory.h"

#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/Clock/PMKWakeDetector.h"
#include "Platform/Mockbench/MBXNotificationCenter.h"

PMKAlarmFactory::PMKAlarmFactory(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center)
    : clock_(clock ? std::move(clock) : PMKClock::clock()),
      center_(center ? std::move(center) : MBXNotificationCenter::defaultCenter()) {}

std::shared_ptr<PMKTimeable> PMKAlarmFactory::quicksavingAlarm() const {
    return std::make_shared<PMKQuicksavingAlarm>(center_);
}

std::shared_ptr<PMKTimeable> PMKAlarmFactory::hourAlarm() const {
    return std::make_shared<PMKHourAlarm>(clock_, center_);
}

std::shared_ptr<PMKTimeable> PMKAlarmFactory::wakeDetector() const {
    return std::make_shared<PMKWakeDetector>(clock_, center_);
}
