#pragma once

#include "Penmark/Shell/Lifecycle/LoginLaunchSettings.h"
#include "Penmark/Shell/Lifecycle/PMKAppDependencies.h"

#include <functional>
#include <memory>

// The program's launch and end, once logging is set up: the start-up of everything the agent keeps, the
// input daemon started, the update feed handed over, and then the launch-at-login question, which is
// left open without waiting; at the end the tray item goes and the day is saved. Main thread only.
class AppDelegate {
public:
    struct Collaborators {
        std::unique_ptr<LoginLaunchSettings> loginLaunch;
        std::unique_ptr<PMKAppDependencies> appDependencies;
        // Registers the update channel's default and hands its feed to the updater; may be empty.
        std::function<void()> applyUpdateFeed;
    };

    // loginLaunch and appDependencies are required.
    explicit AppDelegate(Collaborators collaborators);

    void applicationDidFinishLaunching();
    // Tears everything down; the program may end afterwards.
    void applicationWillTerminate();

    PMKAppDependencies& appDependencies() const { return *collaborators_.appDependencies; }

private:
    Collaborators collaborators_;
};
