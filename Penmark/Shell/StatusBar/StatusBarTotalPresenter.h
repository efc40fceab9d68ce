#pragma once

#include "Penmark/Engine/Recording/PMKKnowsDailyApplicationScores.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

class StatusItem;

// Keeps today's total of the watched applications in the status item while it is to be shown: anew
// after every counted word, and at once when an application joins or leaves the watch list (so a
// removed application's words leave the total without a word being counted). Main thread only.
class StatusBarTotalPresenter {
public:
    // The item must outlive the presenter.
    StatusBarTotalPresenter(StatusItem& statusItem,
                            std::shared_ptr<PMKKnowsDailyApplicationScores> dataSource,
                            NotificationCenter& center);

    bool showDailyTotal() const { return showDailyTotal_; }
    // Shows the total at once, or clears it.
    void setShowDailyTotal(bool show);
    void updateDailyTotalView();
    // The sum of today's scores of the watched applications.
    quint64 dailyTotal() const;

private:
    StatusItem& statusItem_;
    std::shared_ptr<PMKKnowsDailyApplicationScores> dataSource_;
    bool showDailyTotal_ = false;
    NotificationToken wordCountIncreaseObserver_;
    NotificationToken whitelistAddObserver_;
    NotificationToken whitelistRemoveObserver_;
};
