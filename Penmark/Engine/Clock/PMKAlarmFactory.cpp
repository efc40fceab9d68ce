#include "PMKAlarmFactory.h"

#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/Clock/PMKWakeDetector.h"
#include "Platform/Diagnostics/ProgramStop.h"

PMKAlarmFactory::PMKAlarmFactory(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center)
    : clock_(std::move(clock)), center_(std::move(center)) {
    if (!clock_ || !center_) {
        programStop(QStringLiteral("the alarms were made without a clock or a notification centre"));
    }
}

std::unique_ptr<PMKTimeable> PMKAlarmFactory::quicksavingAlarm() const {
    return std::make_unique<PMKQuicksavingAlarm>(center_);
}

std::unique_ptr<PMKTimeable> PMKAlarmFactory::hourAlarm() const {
    return std::make_unique<PMKHourAlarm>(clock_, center_);
}

std::unique_ptr<PMKTimeable> PMKAlarmFactory::wakeDetector() const {
    return std::make_unique<PMKWakeDetector>(clock_, center_);
}
