#include "Penmark/Shell/About/WebLink.h"

#include "Penmark/Shell/About/ColoredView.h"

#include <spdlog/spdlog.h>

bool WebLink::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool WebLink::open(const QUrl& url, const std::function<bool(const QUrl&)>& openUrl) {
    if (!isWebAddress(url)) {
        spdlog::warn("Not opening {}: only web addresses are opened", url.toDisplayString().toStdString());
        return false;
    }
    if (!openUrl(url)) {
        spdlog::warn("No program on this desktop opened {}", url.toDisplayString().toStdString());
        return false;
    }
    return true;
}

QColor WebLink::readableColor(const QPalette& palette) {
    const QColor link = palette.color(QPalette::Link);
    const QColor background = palette.color(QPalette::Window);
    if (std::abs(link.lightness() - background.lightness()) >= 96) {
        return link;
    }
    return ColoredView::isDark(palette) ? QColor(0x8a, 0xb4, 0xf8) : QColor(0x1a, 0x5f, 0xb4);
}
