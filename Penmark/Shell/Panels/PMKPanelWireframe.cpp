#include "Penmark/Shell/Panels/PMKPanelWireframe.h"

#include "Penmark/Shell/Panels/PMKWireframeDelegate.h"

void PMKPanelWireframe::showContainingWindow(QWidget* content, StatusItem& statusItem) {
    auto panel = std::make_unique<PMKPanelController>(content, kind_);
    panel->setStatusItem(&statusItem);
    panel->window()->setNote(note_);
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

void PMKPanelWireframe::setPresentation(PMKPanelWindow::Kind kind, const QString& note) {
    kind_ = kind;
    note_ = kind == PMKPanelWindow::Kind::window ? note : QString();
    if (panel_ && panel_->window() != nullptr) {
        panel_->window()->setNote(note_);
    }
}
