#pragma once

#include "Platform/Updater/Updater.h"

// The updater of a distribution's package: Penmark's updates come from the distribution, so it keeps and
// logs the feed address of the chosen channel and never downloads or runs anything. Main thread only.
class FeedLoggingUpdater : public Updater {
public:
    QUrl feedURL() const override { return feedURL_; }
    void setFeedURL(const QUrl& url) override;

private:
    QUrl feedURL_;
};
