#include "Penmark/Shell/Update/UpdateFeedSettings.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <spdlog/spdlog.h>

UpdateFeedSettings::UpdateFeedSettings(PenmarkSettings settings, Infos infos,
                                       std::unique_ptr<PMKChangeUpdateFeed> feedUpdater)
    : settings_(std::move(settings)), infos_(std::move(infos)), feedUpdater_(std::move(feedUpdater)) {
    if (!feedUpdater_) {
        programStop(QStringLiteral("The update channel was given no feed updater"));
    }
}

void UpdateFeedSettings::registerDefaults() {
    settings_.registerDefaults();
}

UpdateChannel UpdateFeedSettings::selectedChannel() const {
    const qint64 stored = settings_.selectedUpdateChannel();
    if (const auto channel = updateChannelFromRawValue(stored)) {
        return *channel;
    }
    spdlog::warn("Invalid update channel #{}", stored);
    return UpdateChannel::release;
}

void UpdateFeedSettings::applySelectedFeed() {
    const auto url = feedURL(selectedChannel());
    if (!url) {
        spdlog::warn("Missing Update Feed URL.");
        return;
    }
    feedUpdater_->setFeedURL(*url);
}

void UpdateFeedSettings::changeChannel(UpdateChannel channel) {
    const auto url = feedURL(channel);
    if (!url) {
        spdlog::warn("Missing update feed URL for new channel.");
        return;
    }
    // A failed write is logged by the user defaults; the choice stays in effect for this run.
    static_cast<void>(settings_.setSelectedUpdateChannel(static_cast<int>(channel)));
    feedUpdater_->setFeedURL(*url);
}

std::optional<QUrl> UpdateFeedSettings::feedURL(UpdateChannel channel) const {
    const InfoPlistKey& key = channel == UpdateChannel::beta ? InfoPlistKey::updateChannelURLBeta
                                                             : InfoPlistKey::updateChannelURLRelease;
    const auto text = infos_.string(key);
    if (!text) {
        programStop(QStringLiteral("Missing channel key in Info.plist: ") + key.rawValue);
    }
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}
