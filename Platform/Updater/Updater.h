#pragma once

#include <QUrl>

// The program's software updater as far as Penmark drives it: the feed address it follows.
// Main thread only.
class Updater {
public:
    virtual ~Updater() = default;

    virtual QUrl feedURL() const = 0;
    virtual void setFeedURL(const QUrl& url) = 0;
};
