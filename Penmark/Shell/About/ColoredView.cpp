#include "Penmark/Shell/About/ColoredView.h"

#include <QPainter>

ColoredView::ColoredView(QWidget* parent) : QWidget(parent) {}

bool ColoredView::isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor ColoredView::effectiveBackgroundColor() const {
    const std::optional<QColor> chosen =
        isDark(palette()) && darkBackgroundColor ? darkBackgroundColor : backgroundColor;
    return chosen.value_or(palette().color(QPalette::AlternateBase));
}

QColor ColoredView::effectiveBorderColor() const {
    const std::optional<QColor> chosen = isDark(palette()) && darkBorderColor ? darkBorderColor : borderColor;
    return chosen.value_or(palette().color(QPalette::Mid));
}

void ColoredView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), effectiveBackgroundColor());
    painter.setPen(QPen(effectiveBorderColor(), 1));
    painter.drawLine(QPoint(0, 0), QPoint(width(), 0));
}
