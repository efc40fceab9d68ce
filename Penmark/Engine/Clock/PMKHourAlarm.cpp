#include "PMKHourAlarm.h"

#include "Platform/Diagnostics/ProgramStop.h"

namespace {

template <typename T> std::shared_ptr<T> required(std::shared_ptr<T> collaborator) {
    if (!collaborator) {
        programStop(QStringLiteral("the hour alarm was made without a clock or a notification centre"));
    }
    return collaborator;
}

} // namespace

PMKHourAlarm::PMKHourAlarm(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center)
    : clock_(required(std::move(clock))), center_(required(std::move(center))),
      timer_(createAutoadjustingHourTimer()) {}

std::unique_ptr<PMKAutoadjustingTimer> PMKHourAlarm::createAutoadjustingHourTimer() {
    auto timer = PMKAutoadjustingTimer::timerWithFireDate(
        clock_->nextFullHourAfter(clock_->now()), hourInterval,
        [this](PMKAutoadjustingTimer& firing) { timeIsUp(firing); }, {}, true, clock_, *center_);
    timer->setName(QStringLiteral("HourAlarmTimer"));
    timer->setNextFireDateRule(
        [clock = clock_](const QDateTime& date) { return clock->nextFullHourAfter(date); });
    return timer;
}

void PMKHourAlarm::timeIsUp(PMKAutoadjustingTimer&) {
    center_->post(PMKHourDidPassNotification, this);
}
