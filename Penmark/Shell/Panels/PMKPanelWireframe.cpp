#include "Penmark/Shell/Panels/PMKPanelWireframe.h"

#include "Penmark/Shell/Panels/PMKWireframeDelegate.h"

void PMKPanelWireframe::showContainingWindow(QWidget* content, StatusItem& statusItem) {
    // A popup holds the keyboard and the pointer from its first moment.
    const PMKPanelWindow::Kind kind = showsByItself_ ? PMKPanelWindow::Kind::window : kind_;
    auto panel = std::make_unique<PMKPanelController>(content, kind);
    panel->setStatusItem(&statusItem);
    panel->window()->setWarning(warning_);
    panel->window()->setNote(note_);
    panel->setPanelWillClose([this] { dismiss(); });
    panel_ = std::move(panel);
    panel_->openPanel(showsByItself_);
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

void PMKPanelWireframe::setPresentation(PMKPanelWindow::Kind kind, const QString& note,
                                        const QString& warning) {
    kind_ = kind;
    note_ = kind == PMKPanelWindow::Kind::window ? note : QString();
    warning_ = kind == PMKPanelWindow::Kind::window ? warning : QString();
    if (panel_ && panel_->window() != nullptr) {
        panel_->window()->setWarning(warning_);
        panel_->window()->setNote(note_);
    }
}
