#include "Penmark/Shell/FileRecording/DailyFileRecording.h"

#include "Shared/Dispatch/MainThread.h"

#include <spdlog/spdlog.h>

struct DailyFileRecording::State {
    Refresh refresh;
    bool refreshing = false;
    bool followUp = false;
    bool gone = false;
};

DailyFileRecording::DailyFileRecording(Refresh refresh) : state_(std::make_shared<State>()) {
    state_->refresh = std::move(refresh);
}

DailyFileRecording::~DailyFileRecording() {
    state_->gone = true;
}

void DailyFileRecording::record() {
    Q_ASSERT(Dispatch::isMainThread());
    if (state_->refreshing) {
        state_->followUp = true;
        return;
    }
    start(state_);
}

void DailyFileRecording::start(const std::shared_ptr<State>& state) {
    state->refreshing = true;
    state->followUp = false;
    spdlog::debug("counting the monitored documents again");
    state->refresh([weakState = std::weak_ptr<State>(state)] {
        const auto finishedState = weakState.lock();
        if (!finishedState || !finishedState->refreshing) {
            return;
        }
        finishedState->refreshing = false;
        if (finishedState->followUp && !finishedState->gone) {
            start(finishedState);
        }
    });
}

bool DailyFileRecording::isRefreshing() const {
    return state_->refreshing;
}

bool DailyFileRecording::hasFollowUp() const {
    return state_->followUp;
}
