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

    explicit PMKQuicksavingAlarm(std::shared_ptr<NotificationCenter> center = nullptr);
    ~PMKQuicksavingAlarm() override;

    static std::unique_ptr<PMKQuicksavingAlarm> quicksavingAlarm() {
        return std::make_unique<PMKQuicksavingAlarm>();
    }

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
