#pragma once

#include "Penmark/Shell/Update/PMKChangeUpdateFeed.h"
#include "Penmark/Shell/Update/UpdateChannel.h"
#include "Platform/Bundle/Infos.h"
#include "Platform/Defaults/PenmarkSettings.h"

#include <QUrl>
#include <memory>
#include <optional>

// The chosen update channel, kept in the user's settings, and the feed address handed to the updater.
// A channel is stored only when its feed address is valid, so the stored choice always has a feed.
// Main thread only.
class UpdateFeedSettings {
public:
    UpdateFeedSettings(PenmarkSettings settings, Infos infos,
                       std::unique_ptr<PMKChangeUpdateFeed> feedUpdater);

    // Registers release as the channel of a user who never chose one.
    void registerDefaults();

    // The stored channel; a number other than 0 and 1 is logged and gives release.
    UpdateChannel selectedChannel() const;

    // Hands the feed of the selected channel to the updater; an invalid feed address is logged and
    // changes nothing.
    void applySelectedFeed();

    // Stores the channel and hands its feed to the updater; an invalid feed address is logged and
    // changes nothing (the stored channel stays).
    void changeChannel(UpdateChannel channel);

    // The channel's feed address from the information list; nothing when it is no valid address. The
    // program stops when the list lacks the channel's entry.
    std::optional<QUrl> feedURL(UpdateChannel channel) const;

    const PMKChangeUpdateFeed& feedUpdater() const { return *feedUpdater_; }

private:
    PenmarkSettings settings_;
    Infos infos_;
    std::unique_ptr<PMKChangeUpdateFeed> feedUpdater_;
};
