#include "Platform/ScreenFit/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace ScreenFit {

namespace {

// Room for a title bar and borders before the window manager has framed the window.
constexpr int assumedTitleBar = 32;
constexpr int assumedBorder = 2;

} // namespace

void fitIntoAvailableArea(QWidget& window) {
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    // Once framed, the frame's real size; before, a usual one.
    const QSize decoration = window.isVisible() && frame.size() != inner.size()
                                 ? frame.size() - inner.size()
                                 : QSize(2 * assumedBorder, assumedTitleBar + assumedBorder);
    const QSize room = (area.size() - decoration).expandedTo(window.minimumSize());
    const QSize size = window.size().boundedTo(room);
    if (size != window.size()) {
        window.resize(size);
    }
    // The frame's top left, so that the title bar stays on the screen.
    const QSize outer = size + decoration;
    QPoint origin = window.pos();
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (origin != window.pos()) {
        window.move(origin);
    }
}

QWidget* scrollingContent(QWidget& window) {
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("windowScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("windowContent"));
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return content;
}

} // namespace ScreenFit
