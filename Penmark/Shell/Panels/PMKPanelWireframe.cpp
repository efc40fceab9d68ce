#include "Penmark/Shell/Panels/PMKPanelWireframe.h"

#include "Penmark/Shell/Panels/PMKWireframeDelegate.h"

void PMKPanelWireframe::showContainingWindow(QWidget* content, StatusItem& statusItem) {
    auto panel = std::make_unique<PMKPanelController>(content);
    panel->setStatusItem(&statusItem);
    panel->setPanelWillClose([this] { dismiss(); });
    panel_ = std::move(panel);
    panel_->openPanel();
}

void PMKPanelWireframe::removeView() {
    if (panel_) {
        panel_->closePanel();
        panel_.reset();
    }
}

void PMKPanelWireframe::notifyDelegateAboutDismissal() {
    if (delegate_ != nullptr) {
        delegate_->wireframeDidDismiss(*this);
    }
}
