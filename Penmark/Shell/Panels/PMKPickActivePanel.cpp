#include "Penmark/Shell/Panels/PMKPickActivePanel.h"

void PMKPickActivePanel::pushPanelPicker(std::unique_ptr<PMKPanelPickHandler> picker) {
    if (firstResponder_) {
        firstResponder_->appendToChain(std::move(picker));
    } else {
        firstResponder_ = std::move(picker);
    }
}

std::shared_ptr<PMKPanelWireframe> PMKPickActivePanel::activeWireframe() const {
    return firstResponder_ ? firstResponder_->handlePickWireframe() : nullptr;
}
