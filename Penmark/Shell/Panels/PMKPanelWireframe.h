#pragma once

#include "Penmark/Shell/Panels/PMKPanelController.h"

#include <QString>
#include <memory>

class PMKWireframeDelegate;
class StatusItem;

// The base of every panel the status item opens: closed (no panel) or showing one. A new controller
// and popup (or window) are made for every showing. Shared (std::shared_ptr) by its picker and, weakly, by
// the status bar's wireframe. Main thread only.
class PMKPanelWireframe {
public:
    virtual ~PMKPanelWireframe() = default;

    bool isShowingPanel() const { return panel_ && panel_->hasActivePanel(); }
    virtual void presentPanelForStatusItem(StatusItem& statusItem) = 0;
    virtual void dismiss() = 0;

    PMKWireframeDelegate* delegate() const { return delegate_; }
    void setDelegate(PMKWireframeDelegate* delegate) { delegate_ = delegate; }
    PMKPanelController* panel() const { return panel_.get(); }

    // How the next showings look: a popup at the status item, or an ordinary window with the warning (a
    // banner) and the note (plain text) above the content. A panel already shown keeps its kind and takes
    // the new texts.
    void setPresentation(PMKPanelWindow::Kind kind, const QString& note = {}, const QString& warning = {});
    // Whether the next showing comes by itself (no click asked for it): it takes no keyboard, and a
    // popup, which would take it, is a window for that showing.
    void setShowsByItself(bool byItself) { showsByItself_ = byItself; }
    bool showsByItself() const { return showsByItself_; }

protected:
    // Shows the content in a new panel, a popup anchored at the status item or a window as the
    // presentation says; its closing by itself ends in dismiss().
    void showContainingWindow(QWidget* content, StatusItem& statusItem);
    // Closes the panel and forgets it.
    void removeView();
    void notifyDelegateAboutDismissal();

private:
    PMKWireframeDelegate* delegate_ = nullptr;
    PMKPanelWindow::Kind kind_ = PMKPanelWindow::Kind::popup;
    QString note_;
    QString warning_;
    bool showsByItself_ = false;
    std::unique_ptr<PMKPanelController> panel_;
};
