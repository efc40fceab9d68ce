#pragma once

#include "Penmark/Engine/Clock/PMKTimeable.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QString>
#include <memory>

class QTimer;

// Posted every 60 seconds (spelled so); the object is the posting alarm, there is no user info.
inline const QString PMKQuicksaveIntervalDidPassNotification = QStringLiteral("Rivoverad Interval Did Pass");

// Beats every 60 seconds, first 60 seconds after activation.
// Main thread only.
class PMKQuicksavingAlarm final : public PMKTimeable {
public:
    static constexpr int quicksaveIntervalMSecs = 60 * 1000;

    // Posts on the centre, which is required.
    explicit PMKQuicksavingAlarm(std::shared_ptr<NotificationCenter> center);
    ~PMKQuicksavingAlarm() override;

    PMKQuicksavingAlarm(const PMKQuicksavingAlarm&) = delete;
    PMKQuicksavingAlarm& operator=(const PMKQuicksavingAlarm&) = delete;

    // Throws NamedException (internal inconsistency) while it has a timer.
    void activateOnRunLoop() override;
    // Stops the timer; the alarm can be activated again.
    void invalidate() override;
    bool isActive() const { return timer_ != nullptr; }

    // Posts "Rivoverad Interval Did Pass".
    void intervalDidPass();

private:
    std::shared_ptr<NotificationCenter> center_;
    std::unique_ptr<QTimer> timer_;
};
