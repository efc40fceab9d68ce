#include "Penmark/Shell/StatusBar/StatusBarTotalPresenter.h"

#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/StatusItem/StatusItem.h"
#include "Platform/Diagnostics/ProgramStop.h"

StatusBarTotalPresenter::StatusBarTotalPresenter(StatusItem& statusItem,
                                                 std::shared_ptr<PMKKnowsDailyApplicationScores> dataSource,
                                                 NotificationCenter& center,
                                                 std::chrono::milliseconds wordUpdateInterval)
    : statusItem_(statusItem), dataSource_(std::move(dataSource)) {
    const auto update = [this](const Notification&) {
        updateDailyTotalView();
    };
    wordUpdates_.setSingleShot(true);
    wordUpdates_.setInterval(wordUpdateInterval);
    QObject::connect(&wordUpdates_, &QTimer::timeout, &wordUpdates_, [this] {
        if (wordWaits_) {
            wordWaits_ = false;
            updateDailyTotalView();
            wordUpdates_.start();
        }
    });
    wordCountIncreaseObserver_ = center.addObserver(PMKWordCountDidIncreaseNotification, nullptr,
                                                    [this](const Notification&) { wordWasCounted(); });
    // The recording service drops a removed application's score on the same notification; it observes
    // from the start of the recording, before this presenter, so the sum here is already without it.
    whitelistAddObserver_ = center.addObserver(PMKWhitelistDidAddApplicationNotification, nullptr, update);
    whitelistRemoveObserver_ =
        center.addObserver(PMKWhitelistDidRemoveApplicationNotification, nullptr, update);
}

void StatusBarTotalPresenter::setShowDailyTotal(bool show) {
    showDailyTotal_ = show;
    if (show) {
        updateDailyTotalView();
    } else {
        statusItem_.hideDailyTotal();
    }
}

void StatusBarTotalPresenter::wordWasCounted() {
    if (wordUpdates_.interval() <= 0) {
        updateDailyTotalView();
    } else if (wordUpdates_.isActive()) {
        wordWaits_ = true;
    } else {
        updateDailyTotalView();
        wordUpdates_.start();
    }
}

void StatusBarTotalPresenter::updateDailyTotalView() {
    if (showDailyTotal_) {
        statusItem_.showDailyTotalWith(dailyTotal());
    }
}

quint64 StatusBarTotalPresenter::dailyTotal() const {
    quint64 total = 0;
    for (const auto& score : dataSource_->dailyApplicationScores()) {
        if (score && __builtin_add_overflow(total, score->count(), &total)) {
            programStop(QStringLiteral("Today's total of the watched applications overflows"));
        }
    }
    return total;
}
