#pragma once

#include "Penmark/Shell/Panels/PMKHandlesAccessibilityModuleEvents.h"
#include "Penmark/Shell/Panels/PMKPanelWireframe.h"

#include <functional>

// The panel shown while Penmark cannot observe the typing; its button opens the information window
// with the reason and what can be done. Main thread only.
class PMKAccessibilityWireframe final : public PMKPanelWireframe, public PMKHandlesAccessibilityModuleEvents {
public:
    explicit PMKAccessibilityWireframe(std::function<void()> openSystemPreferences);

    void presentPanelForStatusItem(StatusItem& statusItem) override;
    void dismiss() override;
    void openSystemPreferences() override;

private:
    std::function<void()> openSystemPreferences_;
};
