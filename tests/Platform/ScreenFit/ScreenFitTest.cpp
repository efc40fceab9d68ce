#include "Platform/ScreenFit/ScreenFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (qApp == nullptr) {
            new QApplication(argc, argv);
        }
    }

    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(ScreenFitTest, AWindowTooLargeOrOutOfTheAreaIsBroughtInsideIt) {
    const struct {
        const char* what;
        QPoint position;
        QSize size;
    } cases[] = {
        {"larger than the screen (a large scale factor)", {0, 0}, {3000, 2400}},
        {"as tall as a small screen with its title bar", {10, 10}, {620, 640}},
        {"off the bottom right", {5000, 5000}, {300, 200}},
        {"off the top left", {-400, -300}, {300, 200}},
        {"fitting already", {40, 40}, {300, 200}},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.setMinimumSize(200, 150);
        window.move(c.position);
        window.resize(c.size);
        ScreenFit::fitIntoAvailableArea(window);
        const QRect frame(window.pos(), window.size() + QSize(4, 34));
        EXPECT_TRUE(area().contains(frame)) << c.what;
        EXPECT_GE(window.width(), 200) << c.what;
        if (QString::fromLatin1(c.what) == "fitting already") {
            EXPECT_EQ(window.pos(), c.position);
            EXPECT_EQ(window.size(), c.size);
        }
    }
}

TEST_F(ScreenFitTest, NeverBelowTheWindowsMinimumSize) {
    QWidget window;
    window.setMinimumSize(area().width() + 100, 100);
    window.resize(area().width() + 500, 300);
    ScreenFit::fitIntoAvailableArea(window);
    EXPECT_EQ(window.width(), area().width() + 100);
    EXPECT_EQ(window.pos().x(), area().left());
}

} // namespace

// A window tiled into a third of an 800x600 screen takes the tile, and scrolling reaches the controls its
// content holds at its far edge; given room, it shows them without scroll bars.
TEST_F(ScreenFitTest, AScrollingWindowTiledIntoAThirdOfTheScreenScrollsToItsControls) {
    QWidget window;
    QWidget* content = ScreenFit::scrollingContent(window);
    content->setMinimumSize(480, 440);
    auto* layout = new QHBoxLayout(content);
    auto* first = new QPushButton(QStringLiteral("Add Documents…"));
    auto* last = new QPushButton(QStringLiteral("Refresh"));
    layout->addWidget(first);
    layout->addStretch(1);
    layout->addWidget(last);
    window.resize(620, 640);
    window.show();
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("windowScrollArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

    window.resize(262, 566);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(262, 566));
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    area->ensureWidgetVisible(last);
    QApplication::processEvents();
    const QRect shown(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
    EXPECT_TRUE(shown.contains(QRect(last->mapTo(&window, QPoint(0, 0)), last->size())));
    area->ensureWidgetVisible(first);
    QApplication::processEvents();
    EXPECT_TRUE(QRect(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size())
                    .contains(QRect(first->mapTo(&window, QPoint(0, 0)), first->size())));
}

// A window manager that places a new window where it likes (openbox at y=47 on a 600-pixel screen) and
// frames it: the window fitted before its showing is fitted again where it was put, whole on the screen;
// one the user moves later stays where it is put. The scroll area is no Tab stop of its own.
TEST_F(ScreenFitTest, AWindowPlacedPastTheBottomByTheWindowManagerIsBroughtBackInside) {
    QWidget window;
    QWidget* content = ScreenFit::scrollingContent(window);
    content->setMinimumSize(300, 200);
    window.resize(620, area().height() - 34);
    ScreenFit::fitIntoAvailableArea(window);
    window.show();
    window.move(area().left() + 40, area().top() + 47);
    QApplication::processEvents();
    EXPECT_TRUE(area().contains(window.frameGeometry()))
        << window.pos().y() << "+" << window.height() << " on " << area().height();
    auto* scrollArea = window.findChild<QScrollArea*>(QStringLiteral("windowScrollArea"));
    ASSERT_NE(scrollArea, nullptr);
    EXPECT_EQ(scrollArea->focusPolicy(), Qt::NoFocus);
}
