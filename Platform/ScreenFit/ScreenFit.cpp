#include "Platform/ScreenFit/ScreenFit.h"

#include <QElapsedTimer>
#include <QEvent>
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

void fitNow(QWidget& window);

// A window manager places a new window where it likes (openbox: below the last one, or under the
// pointer), and frames it with a title bar of its own height: the window is fitted again once it has
// been placed and framed. Only the moves of the first moments after a showing count: a window the user
// moves later stays where it is put.
class PlacementWatcher final : public QObject {
public:
    static constexpr qint64 placementMilliseconds = 1500;

    explicit PlacementWatcher(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("screenFitPlacementWatcher"));
        window.installEventFilter(this);
    }
    void arm() { armed_.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && !fitting_ && armed_.isValid() &&
            armed_.elapsed() < placementMilliseconds &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) && window_.isVisible()) {
            fitting_ = true;
            fitNow(window_);
            fitting_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    QElapsedTimer armed_;
    bool fitting_ = false;
};

void fitNow(QWidget& window) {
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

} // namespace

void fitBeforeShowing(QWidget& window) {
    fitNow(window);
}

void fitIntoAvailableArea(QWidget& window) {
    fitNow(window);
    // Found by its name: the watcher has no meta-object of its own to be found by its class.
    auto* watcher = static_cast<PlacementWatcher*>(
        window.findChild<QObject*>(QStringLiteral("screenFitPlacementWatcher"), Qt::FindDirectChildrenOnly));
    if (watcher == nullptr) {
        watcher = new PlacementWatcher(window);
    }
    watcher->arm();
}

QWidget* scrollingContent(QWidget& window) {
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("windowScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The area only frames the content: Tab goes to the controls in it, never to the area itself.
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("windowContent"));
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return content;
}

} // namespace ScreenFit
