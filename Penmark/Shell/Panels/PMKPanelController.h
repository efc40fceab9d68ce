#pragma once

#include "Penmark/Shell/Panels/PMKPanelWindow.h"

#include <QPointer>
#include <QSize>
#include <functional>
class StatusItem;
class QWidget;

// Shows one panel's content for one showing: in a popup anchored at the status item, or in an ordinary
// window where there is no tray. The popup closes by itself on a click or key outside it and on Escape,
// the window when the user closes it; the controller then reports that it will close, unless it is held
// open (while a dialog of the panel is up). A panel closed while held is hidden at once and deleted when
// its dialog is over. Main thread only.
class PMKPanelController {
public:
    // Takes the content into its popup or window (which owns it).
    explicit PMKPanelController(QWidget* content, PMKPanelWindow::Kind kind = PMKPanelWindow::Kind::popup);
    ~PMKPanelController();
    PMKPanelController(const PMKPanelController&) = delete;
    PMKPanelController& operator=(const PMKPanelController&) = delete;

    // Observed: an item that goes away meanwhile leaves the panel at the pointer.
    void setStatusItem(StatusItem* statusItem);
    // Called when the popup closed by itself; the callee may destroy this controller.
    void setPanelWillClose(std::function<void()> panelWillClose) {
        panelWillClose_ = std::move(panelWillClose);
    }

    bool hasActivePanel() const { return hasActivePanel_; }
    // Shows the panel. One that comes by itself (no click asked for it: a second start, no tray at
    // start) is shown without taking the keyboard (QuietWindow), and nothing in it has the focus.
    void openPanel(bool byItself = false);
    void closePanel();
    // Brings a shown panel back to the front (showing it again when it closed while held open); while a
    // dialog holds it, the dialog comes to the front instead.
    void makeKeyAndOrderFront();
    // The same for a panel nobody clicked for (a second start): raised, never activated, so that the
    // keyboard stays where the user types.
    void orderFrontQuietly();
    // While its window is held (PMKPanelWindow::Hold, around every dialog the panel's content runs), the
    // popup's closing is not reported and the window outlives this controller.
    bool isHeld() const { return window_ && window_->isHeld(); }

    PMKPanelWindow* window() const { return window_; }

private:
    void orderFront(bool takeKeyboard);
    static void bringForward(PMKPanelWindow& window, bool takeKeyboard);
    void popupDidHide();
    // Gives the window the size its content asks for, within the screen; a popup is placed again at the
    // status item. An ordinary window only grows, keeping a size the user gave it.
    void fitPanel();
    void setPanelSize(QSize size);

    QPointer<PMKPanelWindow> window_;
    QPointer<StatusItem> statusItem_;
    std::function<void()> panelWillClose_;
    bool hasActivePanel_ = false;
    bool closing_ = false;
};
