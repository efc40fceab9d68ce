#include "Penmark/Shell/About/LinkTextField.h"

#include "Penmark/Shell/About/WebLink.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

LinkTextField::LinkTextField(const QString& text, QUrl url, UrlOpener openUrl, QWidget* parent)
    : QLabel(parent), url_(std::move(url)), openUrl_(std::move(openUrl)) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(url_.toDisplayString());
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

bool LinkTextField::open() const {
    return WebLink::open(url_, openUrl_);
}

void LinkTextField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        static_cast<void>(open());
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkTextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        static_cast<void>(open());
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(WebLink::readableColor(palette()));
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
