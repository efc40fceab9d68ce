#pragma once

class QWidget;

// Tells screen readers that a top-level window made from a plain widget is a window: without it, Qt
// reports such a window in the role of a plain client area (AT-SPI's "filler"). The window is then a
// frame named by its title. Dialogs and Qt's own windows keep their roles. Main thread only.
namespace WindowAccessibility {

// Marks the window (a widget shown as its own window); the first call installs the accessibility
// factory for all of them.
void announceAsWindow(QWidget& window);

} // namespace WindowAccessibility
