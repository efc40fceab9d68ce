#pragma once

#include "Penmark/Engine/InputDaemon/PMKProvidesAccessibilityPrivilegeInformation.h"
#include "Penmark/Shell/Panels/PMKPanelPickHandler.h"

// Picks the accessibility panel while the typing cannot be observed (or nobody can tell), and passes
// the click on otherwise. The informant must outlive the picker; nullptr counts as no permission.
// Main thread only.
class PMKAccessibilityWireframePicker final : public PMKPanelPickHandler {
public:
    PMKAccessibilityWireframePicker(
        std::shared_ptr<PMKPanelWireframe> wireframe,
        const PMKProvidesAccessibilityPrivilegeInformation* accessibilityInformant)
        : PMKPanelPickHandler(std::move(wireframe)), accessibilityInformant_(accessibilityInformant) {}

    std::shared_ptr<PMKPanelWireframe> handlePickWireframe() const override;

private:
    const PMKProvidesAccessibilityPrivilegeInformation* accessibilityInformant_;
};
