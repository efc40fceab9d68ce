#pragma once

#include "Penmark/Engine/Recording/PMKKnowsDailyApplicationScores.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QTimer>
#include <chrono>
#include <memory>

class StatusItem;

// Keeps today's total of the watched applications in the status item while it is to be shown: anew
// after counted words, and at once when an application joins or leaves the watch list (so a removed
// application's words leave the total without a word being counted) or the setting shows it. With an
// interval, words typed fast update the item at most once an interval: the first word at once, the
// latest at the end of the interval, so the total shown is never older than one interval. Main thread
// only.
class StatusBarTotalPresenter {
public:
    // How often the tray shows a new total at most while words are typed, in the running program.
    static constexpr std::chrono::milliseconds typingUpdateInterval{250};

    // The item must outlive the presenter. With no interval, every word updates the item at once.
    StatusBarTotalPresenter(StatusItem& statusItem,
                            std::shared_ptr<PMKKnowsDailyApplicationScores> dataSource,
                            NotificationCenter& center,
                            std::chrono::milliseconds wordUpdateInterval = std::chrono::milliseconds{0});
    StatusBarTotalPresenter(const StatusBarTotalPresenter&) = delete;
    StatusBarTotalPresenter& operator=(const StatusBarTotalPresenter&) = delete;

    bool showDailyTotal() const { return showDailyTotal_; }
    // Shows the total at once, or clears it.
    void setShowDailyTotal(bool show);
    void updateDailyTotalView();
    // The sum of today's scores of the watched applications.
    quint64 dailyTotal() const;
    // Whether an interval after an update is running: a word counted now waits for its end.
    bool isHoldingWords() const { return wordUpdates_.isActive(); }

private:
    void wordWasCounted();

    StatusItem& statusItem_;
    std::shared_ptr<PMKKnowsDailyApplicationScores> dataSource_;
    bool showDailyTotal_ = false;
    // Runs while an update was made less than an interval ago; a word counted meanwhile waits for it.
    QTimer wordUpdates_;
    bool wordWaits_ = false;
    NotificationToken wordCountIncreaseObserver_;
    NotificationToken whitelistAddObserver_;
    NotificationToken whitelistRemoveObserver_;
};
