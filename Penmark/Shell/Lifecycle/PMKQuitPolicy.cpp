#include "Penmark/Shell/Lifecycle/PMKQuitPolicy.h"

#include "Platform/QuietWindow/QuietWindow.h"
#include "Shared/Dispatch/MainThread.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <spdlog/spdlog.h>

namespace {

bool isOrdinaryWindow(const QWidget* widget) {
    if (!widget->isWindow() || !widget->isVisible()) {
        return false;
    }
    // The tray icon of an XEmbed tray is a top-level window of ours that no window manager handles: it is
    // no window the user opened, and closing it would take the icon away.
    if (widget->windowFlags().testFlag(Qt::BypassWindowManagerHint) ||
        widget->inherits("QSystemTrayIconSys")) {
        return false;
    }
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
        return true;
    default:
        // Popups (the digest, menus), tooltips, tool windows and the like.
        return false;
    }
}

// Ctrl+Q, also where the desktop's theme binds no quit key.
bool isQuitKey(const QKeyEvent& event) {
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.matches(QKeySequence::Quit) ||
           (event.key() == Qt::Key_Q && modifiers == Qt::ControlModifier);
}

} // namespace

PMKQuitPolicy::PMKQuitPolicy(ConfirmQuit confirmQuit, std::function<void()> terminate, QObject* parent)
    : QObject(parent), confirmQuit_(std::move(confirmQuit)), terminate_(std::move(terminate)) {
    qApp->installEventFilter(this);
}

PMKQuitPolicy::~PMKQuitPolicy() {
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

QList<QWidget*> PMKQuitPolicy::visibleWindows() {
    QList<QWidget*> windows;
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget* widget : topLevels) {
        if (isOrdinaryWindow(widget)) {
            windows.append(widget);
        }
    }
    return windows;
}

void PMKQuitPolicy::terminateFromMainMenu() {
    Q_ASSERT(Dispatch::isMainThread());
    if (asking_) {
        return;
    }
    const QList<QWidget*> windows = visibleWindows();
    if (windows.isEmpty()) {
        terminate_();
        return;
    }
    asking_ = true;
    const QuitResponse response = confirmQuit_();
    asking_ = false;
    switch (response) {
    case QuitResponse::cancel:
        break;
    case QuitResponse::closeAllWindows:
        for (QWidget* window : windows) {
            window->close();
        }
        spdlog::info("all windows closed; Penmark keeps counting in the tray");
        break;
    case QuitResponse::quit:
        terminate_();
        break;
    }
}

void PMKQuitPolicy::quitAtOnce() {
    QCoreApplication::exit(0);
}

PMKQuitPolicy::QuitResponse PMKQuitPolicy::confirmQuitWithAlert() {
    QMessageBox alert;
    alert.setObjectName(QStringLiteral("quitQuestion"));
    alert.setWindowTitle(QCoreApplication::translate("PMKQuitPolicy", "Quit - Penmark"));
    alert.setIcon(QMessageBox::Warning);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(QCoreApplication::translate("PMKQuitPolicy", "Really Quit Penmark?"));
    alert.setInformativeText(QCoreApplication::translate(
        "PMKQuitPolicy",
        "If you quit, you cannot measure your writing progress. Did you mean to close all windows instead?"));
    // "&" would mark a mnemonic: it is doubled to be shown.
    QPushButton* quit = alert.addButton(QCoreApplication::translate("PMKQuitPolicy", "Quit & Stop Counting")
                                            .replace(u'&', QStringLiteral("&&")),
                                        QMessageBox::DestructiveRole);
    quit->setObjectName(QStringLiteral("quit"));
    QPushButton* closeAll = alert.addButton(QCoreApplication::translate("PMKQuitPolicy", "Close All Windows"),
                                            QMessageBox::AcceptRole);
    closeAll->setObjectName(QStringLiteral("closeAllWindows"));
    QPushButton* cancel =
        alert.addButton(QCoreApplication::translate("PMKQuitPolicy", "Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    alert.setDefaultButton(quit);
    alert.setEscapeButton(cancel);
    alert.exec();
    if (alert.clickedButton() == cancel || alert.clickedButton() == nullptr) {
        return QuitResponse::cancel;
    }
    return alert.clickedButton() == closeAll ? QuitResponse::closeAllWindows : QuitResponse::quit;
}

bool PMKQuitPolicy::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && isQuitKey(*keyEvent) && isOrdinaryWindow(widget->window())) {
            terminateFromMainMenu();
            return true;
        }
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->isWindow()) {
            scheduleUpdate();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PMKQuitPolicy::scheduleUpdate() {
    if (updateScheduled_) {
        return;
    }
    updateScheduled_ = true;
    QTimer::singleShot(0, this, [this] { updateWindows(); });
}

void PMKQuitPolicy::updateWindows() {
    updateScheduled_ = false;
    const QList<QWidget*> current = visibleWindows();
    QList<QPointer<QWidget>> observed(current.begin(), current.end());
    const bool wasEmpty = windowsAfterLastUpdate_.isEmpty();
    windowsAfterLastUpdate_ = observed;
    // The first window of the program comes forward, ahead of the application the user was in, unless
    // it came by itself (nobody asked for it while typing elsewhere).
    if (QWidget* window = current.isEmpty() ? nullptr : current.last();
        wasEmpty && window != nullptr && !QuietWindow::isQuiet(window)) {
        window->raise();
        window->activateWindow();
    }
}
