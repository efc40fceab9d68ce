#include "Penmark/Shell/Panels/PMKAccessibilityWireframePicker.h"

std::shared_ptr<PMKPanelWireframe> PMKAccessibilityWireframePicker::handlePickWireframe() const {
    if (accessibilityInformant_ == nullptr || !accessibilityInformant_->hasAccessibilityPrivileges()) {
        return wireframe();
    }
    return PMKPanelPickHandler::handlePickWireframe();
}
