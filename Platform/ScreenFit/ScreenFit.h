#pragma once

class QWidget;

// Keeps a window inside the available area of its screen (the screen less its panels): a window about
// to be shown is made no larger than that area, title bar included, and moved into it. A small screen
// (1024x600) or a large scale factor never leaves a window's edges or buttons out of reach. Main thread
// only.
namespace ScreenFit {

void fitIntoAvailableArea(QWidget& window);
// The same fitting once, before the window shows, without following where the window manager then places
// it: for a window that comes by itself while the user types elsewhere, which a later move or resize could
// bring to the front and into the keyboard's way.
void fitBeforeShowing(QWidget& window);

// A widget for the window's content inside a frameless scroll area that fills the window, for a window
// whose content needs more room than a tiling compositor may give it (a third of the screen): there its
// controls are scrolled to instead of cut off. The content keeps its own least size; the window has
// almost none. The caller lays the content out in the widget answered, which the window owns.
QWidget* scrollingContent(QWidget& window);

} // namespace ScreenFit
