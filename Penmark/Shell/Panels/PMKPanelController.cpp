#include "Penmark/Shell/Panels/PMKPanelController.h"

#include "Penmark/Shell/Panels/PMKPanelWindow.h"
#include "Penmark/Shell/StatusItem/StatusItem.h"
#include "Platform/QuietWindow/QuietWindow.h"
#include "Platform/ScreenFit/ScreenFit.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

PMKPanelController::PMKPanelController(QWidget* content, PMKPanelWindow::Kind kind)
    : window_(new PMKPanelWindow(content, kind)) {
    window_->setDidHide([this] { popupDidHide(); });
    window_->setContentDidChangeSize([this] { fitPanel(); });
}

PMKPanelController::~PMKPanelController() {
    if (window_) {
        window_->setDidHide({});
        window_->dispose();
    }
}

void PMKPanelController::setStatusItem(StatusItem* statusItem) {
    statusItem_ = statusItem;
}

void PMKPanelController::openPanel(bool byItself) {
    if (!window_) {
        return;
    }
    window_->ensurePolished();
    setPanelSize(window_->fittingSize());
    // An ordinary window is placed by the window manager, and brought back inside the screen where it
    // placed it past an edge.
    if (window_->kind() == PMKPanelWindow::Kind::popup) {
        const QSize size = window_->size();
        window_->move(statusItem_ != nullptr ? statusItem_->panelOrigin(size) : QCursor::pos());
    } else if (byItself) {
        // Words typed elsewhere meanwhile must not be lost to a window moved into the keyboard's way.
        ScreenFit::fitBeforeShowing(*window_);
    } else {
        ScreenFit::fitIntoAvailableArea(*window_);
    }
    hasActivePanel_ = true;
    if (byItself) {
        QuietWindow::show(window_);
        return;
    }
    window_->show();
    window_->raise();
    QuietWindow::activate(window_);
}

void PMKPanelController::fitPanel() {
    if (!window_) {
        return;
    }
    QSize size = window_->fittingSize();
    if (window_->kind() == PMKPanelWindow::Kind::window) {
        size = size.expandedTo(window_->size());
    }
    if (size == window_->size()) {
        return;
    }
    setPanelSize(size);
    if (window_->kind() == PMKPanelWindow::Kind::popup) {
        window_->move(statusItem_ != nullptr ? statusItem_->panelOrigin(size) : QCursor::pos());
    }
}

void PMKPanelController::setPanelSize(QSize size) {
    // Of fixed size, fitted to its content and the screen: where a popup can't be anchored to the tray
    // (Wayland without a parent surface) it becomes a window of its own, and tiling compositors float it,
    // like the window shown without a tray, at its size instead of tiling it.
    window_->setFixedSize(size);
}

void PMKPanelController::closePanel() {
    hasActivePanel_ = false;
    if (window_ && window_->isVisible()) {
        closing_ = true;
        window_->hide();
        closing_ = false;
    }
}

void PMKPanelController::makeKeyAndOrderFront() {
    orderFront(/*takeKeyboard=*/true);
}

void PMKPanelController::orderFrontQuietly() {
    orderFront(/*takeKeyboard=*/false);
}

void PMKPanelController::orderFront(bool takeKeyboard) {
    if (!window_ || !hasActivePanel_) {
        return;
    }
    if (window_->isHeld()) {
        // The dialog is modal: the panel under it could not be used.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->raise();
            if (takeKeyboard) {
                dialog->activateWindow();
            }
        }
        return;
    }
    if (!window_->isVisible() && window_->kind() == PMKPanelWindow::Kind::popup &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // A popup hidden for a dialog shows again once the loop has taken the compositor's answer to the
        // dialog's going: shown at once, Qt ties it to the dialog's surface, already destroyed, and aborts.
        QTimer::singleShot(0, window_.data(), [window = window_, takeKeyboard] {
            if (window && !window->isHeld() && !window->isDisposed() && !window->isVisible()) {
                bringForward(*window, takeKeyboard);
            }
        });
        return;
    }
    bringForward(*window_, takeKeyboard);
}

void PMKPanelController::bringForward(PMKPanelWindow& window, bool takeKeyboard) {
    if (!window.isVisible()) {
        if (takeKeyboard) {
            window.show();
        } else {
            QuietWindow::show(&window);
        }
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    if (takeKeyboard) {
        QuietWindow::activate(&window);
    }
}

void PMKPanelController::popupDidHide() {
    if (closing_ || window_->isHeld() || !hasActivePanel_) {
        return;
    }
    if (statusItem_ != nullptr && window_->kind() == PMKPanelWindow::Kind::popup && !window_->closedByKey()) {
        statusItem_->panelDidClose();
        if (const auto& press = window_->closingPress()) {
            statusItem_->pressClosedPanel(press->button, press->modifiers, press->globalPosition);
        }
    }
    // The callee may destroy this controller: nothing of it is touched afterwards.
    const auto panelWillClose = panelWillClose_;
    if (panelWillClose) {
        panelWillClose();
    }
}
