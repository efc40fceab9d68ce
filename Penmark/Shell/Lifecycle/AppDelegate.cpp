#include "Penmark/Shell/Lifecycle/AppDelegate.h"

AppDelegate::AppDelegate(Collaborators collaborators) : collaborators_(std::move(collaborators)) {}

void AppDelegate::applicationDidFinishLaunching() {
    collaborators_.loginLaunch->askIfNeeded();
    collaborators_.appDependencies->startUp();
    collaborators_.appDependencies->daemon()->start();
    if (collaborators_.applyUpdateFeed) {
        collaborators_.applyUpdateFeed();
    }
}

void AppDelegate::applicationWillTerminate() {
    collaborators_.appDependencies->tearDown();
}
