#include "Platform/QuietWindow/QuietWindow.h"

#include <QWidget>
#include <QWindow>

namespace {

// Qt's X11 back end maps a window with this property set with a user time of 0. The widget attribute
// alone does not reach it in every case: the property is set on the window itself, made for that.
const char* const showWithoutActivating = "_q_showWithoutActivating";

void setQuiet(QWidget* window, bool quiet) {
    window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    if (quiet && window->windowHandle() == nullptr) {
        window->winId();
    }
    if (QWindow* handle = window->windowHandle()) {
        handle->setProperty(showWithoutActivating, quiet);
    }
}

} // namespace

namespace QuietWindow {

void show(QWidget* window) {
    if (window == nullptr || window->isVisible()) {
        return;
    }
    setQuiet(window, true);
    // Nothing a typed key could trigger holds the focus: Tab leaves the window itself for its content.
    if (window->focusPolicy() == Qt::NoFocus) {
        window->setFocusPolicy(Qt::ClickFocus);
    }
    window->setFocus(Qt::OtherFocusReason);
    window->show();
}

void showAsked(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    setQuiet(window, false);
    window->show();
    window->raise();
    window->activateWindow();
}

bool isQuiet(const QWidget* window) {
    if (window == nullptr || !window->testAttribute(Qt::WA_ShowWithoutActivating)) {
        return false;
    }
    const QWindow* handle = window->windowHandle();
    return handle == nullptr || handle->property(showWithoutActivating).toBool();
}

} // namespace QuietWindow
