#pragma once

#include "Penmark/Engine/Clock/PMKAutoadjustingTimer.h"
#include "Penmark/Engine/Clock/PMKClock.h"
#include "Penmark/Engine/Clock/PMKTimeable.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QString>
#include <memory>

// Posted at each full hour of the local clock, and once right after a wake that skipped one; the object
// is the posting alarm, there is no user info.
inline const QString PMKHourDidPassNotification = QStringLiteral("Hour Did Pass");

// Beats at every full hour of the local clock. Each beat is set to the next full hour as the local
// clock shows it, so daylight-saving shifts (also of half an hour) and clock steps keep it on the hour.
// Main thread only.
class PMKHourAlarm final : public PMKTimeable {
public:
    static constexpr double hourInterval = 3600.0;

    // Reads the clock and posts on the centre; both are required.
    PMKHourAlarm(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center);
    PMKHourAlarm(const PMKHourAlarm&) = delete;
    PMKHourAlarm& operator=(const PMKHourAlarm&) = delete;

    void activateOnRunLoop() override { timer_->activateOnRunLoop(); }
    void invalidate() override { timer_->invalidate(); }

    // Posts "Hour Did Pass".
    void timeIsUp(PMKAutoadjustingTimer& timer);

    PMKAutoadjustingTimer& timer() { return *timer_; }
    MBXCalendar calendar() const { return clock_->calendar(); }

private:
    std::unique_ptr<PMKAutoadjustingTimer> createAutoadjustingHourTimer();

    std::shared_ptr<PMKClock> clock_;
    std::shared_ptr<NotificationCenter> center_;
    std::unique_ptr<PMKAutoadjustingTimer> timer_;
};
