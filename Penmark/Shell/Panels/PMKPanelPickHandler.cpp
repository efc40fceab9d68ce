#include "Penmark/Shell/Panels/PMKPanelPickHandler.h"

std::shared_ptr<PMKPanelWireframe> PMKPanelPickHandler::handlePickWireframe() const {
    return nextResponder_ ? nextResponder_->handlePickWireframe() : nullptr;
}

void PMKPanelPickHandler::appendToChain(std::unique_ptr<PMKPanelPickHandler> picker) {
    PMKPanelPickHandler* last = this;
    while (last->nextResponder_) {
        last = last->nextResponder_.get();
    }
    last->nextResponder_ = std::move(picker);
}
