#pragma once

class QWidget;

// Keeps a window inside the available area of its screen (the screen less its panels): a window about
// to be shown is made no larger than that area, title bar included, and moved into it. A small screen
// (1024x600) or a large scale factor never leaves a window's edges or buttons out of reach. Main thread
// only.
namespace ScreenFit {

void fitIntoAvailableArea(QWidget& window);

} // namespace ScreenFit
