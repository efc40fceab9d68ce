#include "Penmark/Shell/Panels/PMKPanelWindow.h"

#include "Penmark/Shell/Panels/PMKPanelAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

Qt::WindowFlags flagsFor(PMKPanelWindow::Kind kind) {
    return kind == PMKPanelWindow::Kind::popup ? Qt::Popup | Qt::FramelessWindowHint : Qt::Window;
}

} // namespace

PMKPanelWindow::PMKPanelWindow(QWidget* content, Kind kind)
    : QFrame(nullptr, flagsFor(kind)), kind_(kind), note_(new QLabel(this)) {
    PMKPanelAccessibility::install();
    setObjectName(QStringLiteral("panelWindow"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    note_->setObjectName(QStringLiteral("panelNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setContentsMargins(12, 8, 12, 4);
    note_->hide();
    layout->addWidget(note_);
    if (kind_ == Kind::popup) {
        setFrameShape(QFrame::StyledPanel);
        layout->setContentsMargins(1, 1, 1, 1);
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
        // Closing the window leaves the program running: it has no window of its own to end with.
        setAttribute(Qt::WA_QuitOnClose, false);
        // Escape is the popup's and the window's alike: keyPressEvent takes it.
        WindowKeys::closeOnKeys(*this, WindowKeys::Escape::ignored);
    }
    if (content != nullptr) {
        layout->addWidget(content);
        setWindowTitle(content->windowTitle());
        setAccessibleName(content->windowTitle());
        // The note wraps to the content's width instead of widening the window.
        if (content->minimumWidth() == content->maximumWidth()) {
            note_->setFixedWidth(content->minimumWidth());
        }
    }
}

PMKPanelWindow::Hold::Hold(PMKPanelWindow* window) : window_(window) {
    if (!window_) {
        return;
    }
    ++window_->holds_;
    // Qt closes every open popup when another window shows, and on Wayland a closed window's surface
    // takes every window made transient for it along: the dialog would close the moment it opened. A
    // popup hidden here keeps its surface's owner, and the dialog shows on its own.
    if (window_->kind_ == Kind::popup && window_->isVisible()) {
        window_->hide();
    }
}

PMKPanelWindow::Hold::~Hold() {
    if (window_ && --window_->holds_ == 0 && window_->disposed_) {
        // The dialog's event loop has returned: the deletion runs in the loop below it.
        window_->deleteLater();
    }
}

void PMKPanelWindow::dispose() {
    disposed_ = true;
    hide();
    // A deleteLater() posted while a dialog's loop runs is carried out by that loop, under the
    // dialog: the last hold deletes the window instead.
    if (holds_ == 0) {
        deleteLater();
    }
}

void PMKPanelWindow::setNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    if (isVisible()) {
        adjustSize();
    }
}

QSize PMKPanelWindow::fittingSize() const {
    QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    if (hasHeightForWidth()) {
        wanted.setHeight(std::max(heightForWidth(wanted.width()), minimumSizeHint().height()));
    }
    if (const QScreen* shown = screen(); shown != nullptr) {
        // A window's title bar and frame take some of the area too.
        const int decoration = kind_ == Kind::window ? 40 : 0;
        wanted.setHeight(std::min(wanted.height(), shown->availableGeometry().height() - decoration));
        wanted.setWidth(std::min(wanted.width(), shown->availableGeometry().width()));
    }
    // A popup's fixed size is the one fitted last, no floor for the next fitting.
    return minimumSize() == maximumSize() ? wanted : wanted.expandedTo(minimumSize());
}

bool PMKPanelWindow::event(QEvent* event) {
    const bool handled = QFrame::event(event);
    // The layout has taken the content's new wants: a changed wanted size is handed on once.
    if (event->type() == QEvent::LayoutRequest && isVisible() && contentDidChangeSize_) {
        const QSize wanted = fittingSize();
        if (wanted != lastWanted_) {
            lastWanted_ = wanted;
            const auto changed = contentDidChangeSize_;
            changed();
        }
    }
    return handled;
}

void PMKPanelWindow::reportDidHide() {
    if (didHide_) {
        // The callback may end this window's controller: it runs from a copy.
        const auto didHide = didHide_;
        didHide();
    }
}

void PMKPanelWindow::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    shown_.start();
}

void PMKPanelWindow::closeEvent(QCloseEvent* event) {
    // On Wayland the compositor ends a popup by itself (a click elsewhere): its closing always holds.
    if (kind_ == Kind::popup && !closedByKey_ && !closingPress_ && shown_.isValid() &&
        shown_.elapsed() < lateDeactivationMilliseconds &&
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        event->ignore();
        return;
    }
    QFrame::closeEvent(event);
    if (kind_ == Kind::window && event->isAccepted()) {
        reportDidHide();
    }
}

void PMKPanelWindow::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // A window also hides when it is minimised: only its closing counts.
    if (kind_ == Kind::popup) {
        reportDidHide();
    }
}

void PMKPanelWindow::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        closingPress_ = Press{event->button(), event->modifiers(), event->globalPosition().toPoint()};
    }
    // Closes the popup on a press outside it.
    QFrame::mousePressEvent(event);
    closingPress_.reset();
}

void PMKPanelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closedByKey_ = true;
        close();
        closedByKey_ = false;
        return;
    }
    QFrame::keyPressEvent(event);
}
