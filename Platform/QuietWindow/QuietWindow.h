#pragma once

class QWidget;

// Shows a window that comes by itself (a question the minute's refresh asks, a notice at start, a window
// no click asked for) without taking the keyboard from the application the user types in. On X11 the
// window is mapped with a user time of 0 (_NET_WM_USER_TIME), which tells the window manager that no
// user action asked for it, so it is neither focused nor raised over the active window; on Wayland it is
// shown without an activation token. The window's own keyboard focus is on the window itself, where
// typed letters, spaces and Returns do nothing, until the user moves it. Main thread only.
namespace QuietWindow {

// Shows the top-level widget that way (a shown one is left where it is).
void show(QWidget* window);
// Undoes show()'s hint on a window the user now asks for: it is shown, raised and activated.
void showAsked(QWidget* window);
// Gives the keyboard to a top-level window the user asked for, shown just now or before. On Wayland a window
// shown just now is activated once the compositor shows it (its first frame has been presented): asked
// for earlier, the activation token the click brought (a tray's) is spent on a window the compositor
// can't focus yet, and the window is then focused only where no other window has seen input since.
void activate(QWidget* window);
// Whether the window's next mapping tells the window manager that nobody asked for it.
bool isQuiet(const QWidget* window);

} // namespace QuietWindow
