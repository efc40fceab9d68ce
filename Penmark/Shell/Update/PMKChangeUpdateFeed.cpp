#include "Penmark/Shell/Update/PMKChangeUpdateFeed.h"

#include "Platform/Diagnostics/ProgramStop.h"

PMKChangeUpdateFeed::PMKChangeUpdateFeed(std::shared_ptr<Updater> updater) : updater_(std::move(updater)) {
    if (!updater_) {
        programStop(QStringLiteral("The update feed was given no updater"));
    }
}

QUrl PMKChangeUpdateFeed::feedURL() const {
    return updater_->feedURL();
}

void PMKChangeUpdateFeed::setFeedURL(const QUrl& url) {
    updater_->setFeedURL(url);
}
