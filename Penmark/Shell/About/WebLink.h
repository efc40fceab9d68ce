#pragma once

#include <QColor>
#include <QPalette>
#include <QUrl>
#include <functional>

// Opens web addresses from the About window: only http and https, never a local file or a program.
// Main thread only.
class WebLink {
public:
    static bool isWebAddress(const QUrl& url);
    // Opens a web address with the opener; anything else is logged and left unopened.
    [[nodiscard]] static bool open(const QUrl& url, const std::function<bool(const QUrl&)>& openUrl);
    // A link colour that reads on the palette's window: the palette's own, unless it is too close to the
    // window colour (a dark palette that kept the light palette's blue, for one).
    static QColor readableColor(const QPalette& palette);
};
