#pragma once

#include "Platform/Updater/Updater.h"

#include <memory>

// Holds the program's one updater. The composition root and tests use the shared instance; everything
// else is handed the updater. Main thread only.
class PMKSharedUpdater {
public:
    explicit PMKSharedUpdater(std::shared_ptr<Updater> updater);

    // Made on first use with a feed-logging updater, unless one was set before.
    static std::shared_ptr<PMKSharedUpdater> sharedInstance();
    static void setSharedInstance(std::shared_ptr<PMKSharedUpdater> instance);

    // Shared with the feed changer that sets its address.
    std::shared_ptr<Updater> updater() const { return updater_; }

private:
    std::shared_ptr<Updater> updater_;
};
