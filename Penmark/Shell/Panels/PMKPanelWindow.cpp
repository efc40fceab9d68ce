#include "Penmark/Shell/Panels/PMKPanelWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

PMKPanelWindow::PMKPanelWindow(QWidget* content) : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("panelWindow"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    if (content != nullptr) {
        layout->addWidget(content);
        setWindowTitle(content->windowTitle());
    }
}

void PMKPanelWindow::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (didHide_) {
        // The callback may end this window's controller: it runs from a copy.
        const auto didHide = didHide_;
        didHide();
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
