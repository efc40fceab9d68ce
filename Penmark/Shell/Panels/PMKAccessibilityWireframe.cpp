#include "Penmark/Shell/Panels/PMKAccessibilityWireframe.h"

#include "Penmark/Shell/Panels/PMKAccessibilityPrivilegesRequestViewController.h"

PMKAccessibilityWireframe::PMKAccessibilityWireframe(std::function<void()> openSystemPreferences)
    : openSystemPreferences_(std::move(openSystemPreferences)) {}

void PMKAccessibilityWireframe::presentPanelForStatusItem(StatusItem& statusItem) {
    showContainingWindow(new PMKAccessibilityPrivilegesRequestViewController(this), statusItem);
}

void PMKAccessibilityWireframe::dismiss() {
    removeView();
    notifyDelegateAboutDismissal();
}

void PMKAccessibilityWireframe::openSystemPreferences() {
    // The information window takes over: the panel goes first.
    if (isShowingPanel()) {
        dismiss();
    }
    if (openSystemPreferences_) {
        openSystemPreferences_();
    }
}
