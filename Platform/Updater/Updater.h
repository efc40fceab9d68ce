#pragma once

#include <QUrl>

// The program's software updater as far as Penmark drives it: the feed address it follows.
// Main thread only. Shared: held by the updater holder of the shell and by the settings that change its
// feed.
class Updater {
public:
    virtual ~Updater() = default;

    virtual QUrl feedURL() const = 0;
    virtual void setFeedURL(const QUrl& url) = 0;
};
