#include "Platform/ScreenFit/ScreenFit.h"

#include <QApplication>
#include <QScreen>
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
