#include "PMKWakeDetector.h"

#include "Penmark/Engine/Clock/PMKLogindSleepWatcher.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/Clock/PMKSleepWakeNotifications.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <spdlog/spdlog.h>

PMKWakeDetector::PMKWakeDetector(std::shared_ptr<PMKClock> clock, std::shared_ptr<NotificationCenter> center,
                                 MonotonicSource monotonic, bool listenToLogind)
    : clock_(std::move(clock)), center_(std::move(center)), monotonic_(std::move(monotonic)),
      listenToLogind_(listenToLogind) {
    if (!monotonic_) {
        QElapsedTimer elapsed;
        elapsed.start();
        monotonic_ = [elapsed] {
            return elapsed.elapsed();
        };
    }
}

PMKWakeDetector::~PMKWakeDetector() = default;

void PMKWakeDetector::activateOnRunLoop() {
    beatObservation_ = center_->addObserver(PMKQuicksaveIntervalDidPassNotification, nullptr,
                                            [this](const Notification&) { intervalDidPass(); });
    if (listenToLogind_ && !logind_) {
        logind_ = std::make_unique<PMKLogindSleepWatcher>(
            [this](bool goingToSleep) { prepareForSleep(goingToSleep); });
    }
    rememberClocks();
}

void PMKWakeDetector::invalidate() {
    beatObservation_.reset();
    logind_.reset();
    lastWall_.reset();
}

void PMKWakeDetector::rememberClocks() {
    lastWall_ = clock_->now();
    lastMonotonic_ = monotonic_();
}

void PMKWakeDetector::intervalDidPass() {
    const QDateTime wall = clock_->now();
    const qint64 monotonic = monotonic_();
    if (lastWall_) {
        const qint64 drift = lastWall_->msecsTo(wall) - (monotonic - lastMonotonic_);
        if (std::llabs(drift) > jumpThresholdMSecs) {
            spdlog::info("the wall clock moved {} s against the monotonic clock; treating it as a wake",
                         drift / 1000);
            lastWall_ = wall;
            lastMonotonic_ = monotonic;
            center_->post(PMKWorkspaceDidWakeNotification, this);
            return;
        }
    }
    lastWall_ = wall;
    lastMonotonic_ = monotonic;
}

void PMKWakeDetector::prepareForSleep(bool goingToSleep) {
    if (goingToSleep) {
        center_->post(PMKWorkspaceWillSleepNotification, this);
        return;
    }
    // The sleep is accounted for: the next beat compares against the moment of waking.
    rememberClocks();
    center_->post(PMKWorkspaceDidWakeNotification, this);
}
