#include "Penmark/Shell/Lifecycle/AppDelegate.h"

AppDelegate::AppDelegate(Collaborators collaborators) : collaborators_(std::move(collaborators)) {}

void AppDelegate::applicationDidFinishLaunching() {
    collaborators_.appDependencies->startUp();
    collaborators_.appDependencies->daemon()->start();
    if (collaborators_.applyUpdateFeed) {
        collaborators_.applyUpdateFeed();
    }
    // Last, and without waiting for the answer: the agent counts while the question is open.
    collaborators_.loginLaunch->askIfNeeded();
}

void AppDelegate::applicationWillTerminate() {
    collaborators_.appDependencies->tearDown();
}
