#pragma once

#include <QKeySequence>
#include <QList>

class QWidget;

// The keys that close a window. Ctrl+W closes every window whatever the platform theme: the desktop's
// own Close key (which a theme such as qt6ct may map elsewhere or to nothing) is added beside it, and
// Escape where the window asks for it. Main thread only.
namespace WindowKeys {

enum class Escape { closes, ignored };

// Ctrl+W, the theme's Close keys and, when asked, Escape, each once.
QList<QKeySequence> closeKeys(Escape escape);
// Shortcuts on the window that close it.
void closeOnKeys(QWidget& window, Escape escape);

} // namespace WindowKeys
