#pragma once

#include <QApplication>
#include <QWidget>

// Makes a window the active one, as the user's click on it does. Qt 6.4 takes it into Qt's own idea of the
// active window at once; Qt 6.5 made that setter internal, and the window asks the window system instead.
// Either way the caller waits with QTest::qWaitForWindowActive.
inline void makeWindowActive(QWidget* window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QApplication::setActiveWindow(window);
#else
    window->activateWindow();
#endif
}
