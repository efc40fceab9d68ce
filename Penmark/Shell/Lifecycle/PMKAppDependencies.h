#pragma once

#include "Penmark/Engine/InputDaemon/PMKUserInputDaemon.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Shell/ContextMenu/PMKRoutesModules.h"
#include "Penmark/Shell/Lifecycle/PMKInstallsStatusItem.h"

#include <functional>
#include <memory>

// Everything the tray agent keeps while it runs, made by startUp in this order: the router, the input
// daemon (not started here), file monitoring, today's recording (started), and the tray item with its
// panels and the digest. tearDown takes the tray item away first and then stops the recording, which
// saves the day. The makers are the program's composition: how each piece is built. Lives until the
// program ends. It owns what it makes; today's recording is held as its maker hands it out
// (std::shared_ptr), and everything else is handed references to it. Main thread only.
class PMKAppDependencies {
public:
    struct Makers {
        std::function<std::unique_ptr<PMKRoutesModules>()> makeRouter;
        std::function<std::unique_ptr<PMKUserInputDaemon>()> makeDaemon;
        // Bootstraps file monitoring; may be empty.
        std::function<void()> setupWatchpanel;
        std::function<std::shared_ptr<PMKStartDailyRecording>()> makeDailyRecording;
        // Called with the container holding everything above.
        std::function<std::unique_ptr<PMKInstallsStatusItem>(PMKAppDependencies&)> makeStatusBar;
    };

    // All makers but setupWatchpanel are required.
    explicit PMKAppDependencies(Makers makers);
    ~PMKAppDependencies();

    PMKAppDependencies(const PMKAppDependencies&) = delete;
    PMKAppDependencies& operator=(const PMKAppDependencies&) = delete;

    // Once per run.
    void startUp();
    // Harmless before startUp and when repeated.
    void tearDown();

    bool hasAccessibilityPrivileges() const { return daemon_ && daemon_->hasAccessibilityPrivileges(); }

    // Outlives everything else made here.
    PMKRoutesModules* router() const { return router_.get(); }
    PMKUserInputDaemon* daemon() const { return daemon_.get(); }
    // Outlives the status item.
    PMKStartDailyRecording* dailyRecordingController() const { return dailyRecording_.get(); }
    PMKInstallsStatusItem* statusBar() const { return statusBar_.get(); }

private:
    void monitorDaemon();
    void setupDailyRecording();
    void installStatusBarIcon();

    Makers makers_;
    std::unique_ptr<PMKRoutesModules> router_;
    std::unique_ptr<PMKUserInputDaemon> daemon_;
    std::shared_ptr<PMKStartDailyRecording> dailyRecording_;
    std::unique_ptr<PMKInstallsStatusItem> statusBar_;
    bool statusItemShown_ = false;
};
