#include "Platform/Updater/FeedLoggingUpdater.h"

#include <spdlog/spdlog.h>

void FeedLoggingUpdater::setFeedURL(const QUrl& url) {
    feedURL_ = url;
    spdlog::info("Update feed: {} (updates are installed through the distribution's packages)",
                 url.toDisplayString().toStdString());
}
