#include "PMKAutoadjustingTimer.h"

#include "Penmark/Engine/Clock/PMKSleepWakeNotifications.h"
#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <spdlog/spdlog.h>

namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

std::string text(const QDateTime& date) {
    return date.toString(Qt::ISODate).toStdString();
}

} // namespace

PMKAutoadjustingTimer::PMKAutoadjustingTimer(PMKTimerInformation information, Delegate delegate,
                                             std::shared_ptr<PMKClock> clock,
                                             NotificationCenter& workspaceCenter)
    : information_(std::move(information)), delegate_(std::move(delegate)), clock_(std::move(clock)) {
    if (!clock_) {
        programStop(QStringLiteral("an autoadjusting timer was made without a clock"));
    }
    willSleepObservation_ = workspaceCenter.addObserver(PMKWorkspaceWillSleepNotification, nullptr,
                                                        [this](const Notification&) { willSleep(); });
    didWakeObservation_ = workspaceCenter.addObserver(PMKWorkspaceDidWakeNotification, nullptr,
                                                      [this](const Notification&) { wakeFromSleep(); });
}

PMKAutoadjustingTimer::~PMKAutoadjustingTimer() {
    invalidate();
}

std::unique_ptr<PMKAutoadjustingTimer> PMKAutoadjustingTimer::timerWithFireDate(
    const QDateTime& fireDate, double interval, Delegate delegate, const QVariantMap& userInfo, bool repeats,
    std::shared_ptr<PMKClock> clock, NotificationCenter& workspaceCenter) {
    return std::make_unique<PMKAutoadjustingTimer>(
        PMKTimerInformation::timerInformationWithFireDate(fireDate, interval, userInfo, repeats),
        std::move(delegate), std::move(clock), workspaceCenter);
}

QString PMKAutoadjustingTimer::name() const {
    if (!name_.isEmpty()) {
        return name_;
    }
    return QStringLiteral("<PMKAutoadjustingTimer: 0x%1>").arg(reinterpret_cast<quintptr>(this), 0, 16);
}

void PMKAutoadjustingTimer::activateOnRunLoop() {
    if (activated_) {
        throw NamedException(ExceptionName::internalInconsistency,
                             QStringLiteral("cannot activate an already activated timer"));
    }
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { timerDidFire(); });
    expectedUpcomingFireDate_ = information_.initialFireDate;
    activated_ = true;
    readjustTimer();
}

void PMKAutoadjustingTimer::invalidate() {
    if (timer_ && timer_->thread() != QThread::currentThread()) {
        // The backing timer belongs to the main thread; stop it there and wait.
        QMetaObject::invokeMethod(
            timer_.get(), [this] { timer_.reset(); }, Qt::BlockingQueuedConnection);
    }
    timer_.reset();
    scheduledFireDate_ = {};
    activated_ = false;
}

void PMKAutoadjustingTimer::timerDidFire() {
    spdlog::debug("AutoadjustingTimer {}: timer did fire, notify delegates", text(name()));
    if (!activated_) {
        throw NamedException(ExceptionName::internalInconsistency,
                             QStringLiteral("inactive autoadjusting timer was said to be fired"));
    }
    notifyDelegate();
    if (!activated_) {
        return; // the delegate invalidated the timer
    }
    if (!information_.repeats) {
        spdlog::debug("AutoadjustingTimer {}: timer did stop", text(name()));
        invalidate();
        return;
    }
    if (expectedFireDateHasPassed()) {
        expectedUpcomingFireDate_ = nextFireDateInTheFuture();
        spdlog::debug("set next fire date to {}", text(expectedUpcomingFireDate_));
    } else {
        spdlog::debug("AutoadjustingTimer {} was invoked manually, it's date hasn't passed; don't readjust",
                      text(name()));
    }
    // The backing timer fires once per arming: set it to the expected date again in either case.
    readjustTimer();
}

void PMKAutoadjustingTimer::notifyDelegate() {
    if (delegate_) {
        delegate_(*this);
    }
}

void PMKAutoadjustingTimer::willSleep() {
    spdlog::trace("AutoadjustingTimer {} will go to sleep.", text(name()));
    spdlog::debug("AutoadjustingTimer {}'s fireDate is in {} seconds", text(name()),
                  secondsUntilExpectedFireDate());
}

void PMKAutoadjustingTimer::wakeFromSleep() {
    spdlog::trace("AutoadjustingTimer {} reacting to wake from sleep ...", text(name()));
    spdlog::debug("AutoadjustingTimer {}'s fireDate {} is in {} seconds", text(name()),
                  text(expectedUpcomingFireDate_), secondsUntilExpectedFireDate());
    if (!timer_) {
        spdlog::debug("AutoadjustingTimer {} has no backing timer anymore!", text(name()));
        return; // not active: nothing to set or fire
    }
    if (expectedFireDateHasPassed()) {
        spdlog::debug("AutoadjustingTimer {}: timer date has passed, reset to next interval", text(name()));
        forwardTimer();
    } else if (nextFireDateSince(clock_->now()) < expectedUpcomingFireDate_) {
        rewindTimer();
    } else {
        spdlog::debug("AutoadjustingTimer{}: timer date hasn't passed, yet", text(name()));
        readjustTimer();
    }
}

bool PMKAutoadjustingTimer::clockHasPassed(const QDateTime& date, double delta) const {
    return date <= clock_->now().addMSecs(std::llround(delta * 1000));
}

QDateTime PMKAutoadjustingTimer::nextFireDateSince(const QDateTime& date) const {
    if (nextFireDateRule_) {
        return nextFireDateRule_(date);
    }
    return date.addMSecs(std::llround(information_.interval * 1000));
}

QDateTime PMKAutoadjustingTimer::nextFireDateInTheFuture() const {
    QDateTime date = nextFireDate();
    if (!clockHasPassed(date)) {
        return date;
    }
    // Far behind (a long sleep): continue from now instead of stepping through every missed date.
    date = nextFireDateSince(std::max(date, clock_->now()));
    while (clockHasPassed(date)) {
        date = nextFireDateSince(date);
    }
    return date;
}

void PMKAutoadjustingTimer::readjustTimer() {
    if (!timer_) {
        return;
    }
    const qint64 distance = std::clamp<qint64>(clock_->now().msecsTo(expectedUpcomingFireDate_), 0,
                                               std::numeric_limits<int>::max());
    timer_->start(static_cast<int>(distance));
    scheduledFireDate_ = expectedUpcomingFireDate_;
}

void PMKAutoadjustingTimer::forwardTimer() {
    expectedUpcomingFireDate_ = nextFireDateInTheFuture();
    spdlog::debug("Forward timer {} to {}", text(name()), text(expectedUpcomingFireDate_));
    readjustTimer();
    timerDidFire();
}

void PMKAutoadjustingTimer::rewindTimer() {
    // The wall clock went back by more than an interval: the expected date would skip the dates between.
    expectedUpcomingFireDate_ = nextFireDateSince(clock_->now());
    spdlog::debug("AutoadjustingTimer {}: clock went back, rewind timer to {}", text(name()),
                  text(expectedUpcomingFireDate_));
    readjustTimer();
    timerDidFire();
}

double PMKAutoadjustingTimer::secondsUntilExpectedFireDate() const {
    return static_cast<double>(clock_->now().msecsTo(expectedUpcomingFireDate_)) / 1000.0;
}
