#pragma once

#include "Platform/Updater/Updater.h"

#include <QObject>
#include <QUrl>
#include <memory>

// The feed address of the program's updater, read and changed. The updater is shared
// (std::shared_ptr) with the program's shared updater and with every other feed changer. Main thread only.
class PMKChangeUpdateFeed : public QObject {
    Q_OBJECT
public:
    // Without a parent: its one owner is the settings' std::unique_ptr.
    explicit PMKChangeUpdateFeed(std::shared_ptr<Updater> updater);

    QUrl feedURL() const;
    void setFeedURL(const QUrl& url);

private:
    std::shared_ptr<Updater> updater_;
};
