#include "Platform/QuietWindow/QuietWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Activates a window not yet exposed once the compositor has presented its first frame: the first update
// asked for after the first paint comes with the compositor's frame callback, when the window is on the
// screen. A window hidden meanwhile is left alone; a compositor that never calls back is given a second.
class ActivationOnceShown final : public QObject {
public:
    static constexpr int fallbackMilliseconds = 1000;
    static inline const QString name = QStringLiteral("quietWindowActivationOnceShown");

    ActivationOnceShown(QWidget& window, QWindow& handle)
        : QObject(&window), window_(&window), handle_(&handle) {
        setObjectName(name);
        handle.installEventFilter(this);
        QTimer::singleShot(fallbackMilliseconds, this, [this] { activateNow(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == handle_) {
            if (event->type() == QEvent::Expose && handle_->isExposed() && !askedForFrame_) {
                // After the paint this exposure brings, which asks the compositor for the frame's callback.
                QTimer::singleShot(0, this, [this] { askForFrame(); });
            } else if (event->type() == QEvent::UpdateRequest && askedForFrame_) {
                QTimer::singleShot(0, this, [this] { activateNow(); });
            } else if (event->type() == QEvent::Hide) {
                finish();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void askForFrame() {
        askedForFrame_ = true;
        if (handle_) {
            handle_->requestUpdate();
        }
    }

    void activateNow() {
        if (done_) {
            return;
        }
        finish();
        if (window_ && window_->isVisible()) {
            window_->activateWindow();
        }
    }

    // Gone from the window's children by name at once, so that a showing right after has its own.
    void finish() {
        done_ = true;
        setObjectName(QString());
        deleteLater();
    }

    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    bool askedForFrame_ = false;
    bool done_ = false;
};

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

void activate(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    QWindow* handle = window->windowHandle();
    // Elsewhere, or exposed already (configured by the compositor), it can be focused now.
    if (handle == nullptr || handle->isExposed() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->activateWindow();
        return;
    }
    // Found by its name: the helper has no meta-object of its own to be found by its class.
    if (window->findChild<QObject*>(ActivationOnceShown::name, Qt::FindDirectChildrenOnly) == nullptr) {
        new ActivationOnceShown(*window, *handle);
    }
}

bool isQuiet(const QWidget* window) {
    if (window == nullptr || !window->testAttribute(Qt::WA_ShowWithoutActivating)) {
        return false;
    }
    const QWindow* handle = window->windowHandle();
    return handle == nullptr || handle->property(showWithoutActivating).toBool();
}

} // namespace QuietWindow
