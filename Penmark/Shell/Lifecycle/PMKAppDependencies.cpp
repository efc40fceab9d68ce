#include "Penmark/Shell/Lifecycle/PMKAppDependencies.h"

#include "Shared/Dispatch/MainThread.h"

#include <spdlog/spdlog.h>

PMKAppDependencies::PMKAppDependencies(Makers makers) : makers_(std::move(makers)) {}

// The status item goes before the recording it shows.
PMKAppDependencies::~PMKAppDependencies() {
    statusBar_.reset();
}

void PMKAppDependencies::startUp() {
    Q_ASSERT(Dispatch::isMainThread());
    router_ = makers_.makeRouter();
    monitorDaemon();
    if (makers_.setupWatchpanel) {
        makers_.setupWatchpanel();
        spdlog::debug("start-up: file monitoring is ready");
    }
    setupDailyRecording();
    spdlog::debug("start-up: recording");
    installStatusBarIcon();
    spdlog::debug("start-up: the status item is shown");
}

void PMKAppDependencies::monitorDaemon() {
    daemon_ = makers_.makeDaemon();
}

void PMKAppDependencies::setupDailyRecording() {
    dailyRecording_ = makers_.makeDailyRecording();
    dailyRecording_->startRecording();
}

void PMKAppDependencies::installStatusBarIcon() {
    statusBar_ = makers_.makeStatusBar(*this);
    statusBar_->presentStatusBarItem();
    statusItemShown_ = true;
}

void PMKAppDependencies::tearDown() {
    Q_ASSERT(Dispatch::isMainThread());
    if (statusBar_ && statusItemShown_) {
        statusBar_->removeFromStatusBar();
        statusItemShown_ = false;
    }
    if (dailyRecording_) {
        dailyRecording_->stopRecording();
    }
}
