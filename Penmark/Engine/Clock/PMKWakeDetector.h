#pragma once

#include "Penmark/Engine/Clock/PMKClock.h"
#include "Penmark/Engine/Clock/PMKTimeable.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class PMKLogindSleepWatcher;

// Tells the timers about sleep and wake: posts "Workspace Will Sleep" and "Workspace Did Wake" on the
// centre when logind announces them, and "Workspace Did Wake" when, between two quicksave beats, the wall
// clock moved more than 90 seconds further (or less far) than the monotonic clock, which stands still
// during sleep: after a sleep without logind, or after the clock was set.
// Main thread only.
class PMKWakeDetector final : public PMKTimeable {
public:
    using MonotonicSource = std::function<qint64()>; // milliseconds
    static constexpr qint64 jumpThresholdMSecs = qint64{90} * 1000;

    // Without a monotonic source the process's monotonic clock is read.
    PMKWakeDetector(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center,
                    MonotonicSource monotonic = nullptr, bool listenToLogind = true);
    ~PMKWakeDetector() override;

    void activateOnRunLoop() override;
    void invalidate() override;

    // A quicksave beat: compares the clocks with the last beat.
    void intervalDidPass();
    // logind's announcement.
    void prepareForSleep(bool goingToSleep);

private:
    void rememberClocks();

    std::shared_ptr<PMKClock> clock_;
    std::shared_ptr<NotificationCenter> center_;
    MonotonicSource monotonic_;
    bool listenToLogind_;
    NotificationToken beatObservation_;
    std::unique_ptr<PMKLogindSleepWatcher> logind_;
    std::optional<QDateTime> lastWall_;
    qint64 lastMonotonic_ = 0;
};
