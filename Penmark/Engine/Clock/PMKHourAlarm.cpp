#include "PMKHourAlarm.h"

#include "Platform/Mockbench/MBXNotificationCenter.h"

PMKHourAlarm::PMKHourAlarm(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center)
    : clock_(clock ? std::move(clock) : PMKClock::clock()),
      center_(center ? std::move(center) : MBXNotificationCenter::defaultCenter()),
      timer_(createAutoadjustingHourTimer()) {}

std::unique_ptr<PMKAutoadjustingTimer> PMKHourAlarm::createAutoadjustingHourTimer() {
    auto timer = PMKAutoadjustingTimer::timerWithFireDate(
        clock_->nextFullHourAfter(clock_->now()), hourInterval,
        [this](PMKAutoadjustingTimer& firing) { timeIsUp(firing); }, {}, true, clock_, center_);
    timer->setName(QStringLiteral("HourAlarmTimer"));
    timer->setNextFireDateRule(
        [clock = clock_](const QDateTime& date) { return clock->nextFullHourAfter(date); });
    return timer;
}

void PMKHourAlarm::timeIsUp(PMKAutoadjustingTimer&) {
    center_->post(PMKHourDidPassNotification, this);
}
