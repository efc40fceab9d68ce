#include "Penmark/Shell/Update/PMKSharedUpdater.h"

#include "Platform/Updater/FeedLoggingUpdater.h"

namespace {

std::shared_ptr<PMKSharedUpdater>& keptInstance() {
    static std::shared_ptr<PMKSharedUpdater> instance;
    return instance;
}

} // namespace

PMKSharedUpdater::PMKSharedUpdater(std::shared_ptr<Updater> updater) : updater_(std::move(updater)) {}

std::shared_ptr<PMKSharedUpdater> PMKSharedUpdater::sharedInstance() {
    auto& instance = keptInstance();
    if (!instance) {
        instance = std::make_shared<PMKSharedUpdater>(std::make_shared<FeedLoggingUpdater>());
    }
    return instance;
}

void PMKSharedUpdater::setSharedInstance(std::shared_ptr<PMKSharedUpdater> instance) {
    keptInstance() = std::move(instance);
}
