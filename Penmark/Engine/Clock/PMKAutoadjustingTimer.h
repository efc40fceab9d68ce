#pragma once

#include "Penmark/Engine/Clock/PMKClock.h"
#include "Penmark/Engine/Clock/PMKTimeable.h"
#include "Penmark/Engine/Clock/PMKTimerInformation.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QString>
#include <functional>
#include <memory>

class QTimer;

// A timer that keeps to its dates of the wall clock. Its backing timer runs on the monotonic clock, which
// stands still while the computer sleeps, so after a wake (or a jump of the wall clock) the timer sets
// itself to the next due date and, when it missed one, fires once at once.
//
// By default each fire date is one interval after the last; a rule can give the next date instead (the
// hour alarm uses the next full hour of the local clock).
// Main thread only.
class PMKAutoadjustingTimer final : public PMKTimeable {
public:
    using Delegate = std::function<void(PMKAutoadjustingTimer& timer)>;
    using NextFireDateRule = std::function<QDateTime(const QDateTime& fireDate)>;

    // A date counts as passed when it is at most this many seconds ahead of now.
    static constexpr double passTolerance = 60.0;

    // Reads the clock and observes sleep and wake on the centre; both are required.
    PMKAutoadjustingTimer(PMKTimerInformation information, Delegate delegate, std::shared_ptr<PMKClock> clock,
                          NotificationCenter& workspaceCenter);
    ~PMKAutoadjustingTimer() override;

    PMKAutoadjustingTimer(const PMKAutoadjustingTimer&) = delete;
    PMKAutoadjustingTimer& operator=(const PMKAutoadjustingTimer&) = delete;

    static std::unique_ptr<PMKAutoadjustingTimer> timerWithFireDate(const QDateTime& fireDate,
                                                                    double interval, Delegate delegate,
                                                                    const QVariantMap& userInfo, bool repeats,
                                                                    std::shared_ptr<PMKClock> clock,
                                                                    NotificationCenter& workspaceCenter);

    // The given name, or a description of the object.
    QString name() const;
    void setName(const QString& name) { name_ = name; }
    void setNextFireDateRule(NextFireDateRule rule) { nextFireDateRule_ = std::move(rule); }

    bool isActive() const { return activated_; }
    const PMKTimerInformation& timerInformation() const { return information_; }
    QDateTime expectedUpcomingFireDate() const { return expectedUpcomingFireDate_; }
    // The wall-clock date the backing timer is set to fire at; invalid when there is no backing timer.
    QDateTime scheduledFireDate() const { return scheduledFireDate_; }

    // Throws NamedException (internal inconsistency) when already active.
    void activateOnRunLoop() override;
    void invalidate() override;

    // The backing timer fired (or a test fires it). Throws NamedException (internal inconsistency) when
    // the timer is not active.
    void timerDidFire();
    void willSleep();
    void wakeFromSleep();

    bool clockHasPassed(const QDateTime& date, double delta = passTolerance) const;
    bool expectedFireDateHasPassed() const { return clockHasPassed(expectedUpcomingFireDate_); }
    QDateTime nextFireDateSince(const QDateTime& date) const;
    QDateTime nextFireDate() const { return nextFireDateSince(expectedUpcomingFireDate_); }
    // The first fire date after the expected one that has not passed.
    QDateTime nextFireDateInTheFuture() const;

private:
    void notifyDelegate();
    void readjustTimer();
    void forwardTimer();
    void rewindTimer();
    double secondsUntilExpectedFireDate() const;

    PMKTimerInformation information_;
    Delegate delegate_;
    std::shared_ptr<PMKClock> clock_;
    NextFireDateRule nextFireDateRule_;
    QString name_;
    bool activated_ = false;
    QDateTime expectedUpcomingFireDate_;
    QDateTime scheduledFireDate_;
    std::unique_ptr<QTimer> timer_;
    NotificationToken willSleepObservation_;
    NotificationToken didWakeObservation_;
};
