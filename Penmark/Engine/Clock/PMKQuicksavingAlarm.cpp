#include "PMKQuicksavingAlarm.h"

#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QThread>
#include <QTimer>

PMKQuicksavingAlarm::PMKQuicksavingAlarm(std::shared_ptr<NotificationCenter> center)
    : center_(std::move(center)) {
    if (!center_) {
        programStop(QStringLiteral("the quicksaving alarm was made without a notification centre"));
    }
}

PMKQuicksavingAlarm::~PMKQuicksavingAlarm() {
    invalidate();
}

void PMKQuicksavingAlarm::activateOnRunLoop() {
    if (timer_) {
        throw NamedException(ExceptionName::internalInconsistency,
                             QStringLiteral("quicksaving timer was already activated"));
    }
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(quicksaveIntervalMSecs);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { intervalDidPass(); });
    timer_->start();
}

void PMKQuicksavingAlarm::invalidate() {
    if (timer_ && timer_->thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(
            timer_.get(), [this] { timer_.reset(); }, Qt::BlockingQueuedConnection);
    }
    timer_.reset();
}

void PMKQuicksavingAlarm::intervalDidPass() {
    center_->post(PMKQuicksaveIntervalDidPassNotification, this);
}
