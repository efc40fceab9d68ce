#pragma once

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace MonitoringTest {

// A temporary folder with helpers to make files in it.
class Folder {
public:
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    QString root() const { return dir_.path(); }

    QString makeFile(const QString& relative, const QByteArray& contents = "one two three") const {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
        file.write(contents);
        return full;
    }
    QString makeFolder(const QString& relative) const {
        QDir().mkpath(path(relative));
        return path(relative);
    }

private:
    QTemporaryDir dir_;
};

// Installs a shared publisher whose main queue the test drains, and records every posted notification.
class PublisherFixture {
public:
    PublisherFixture()
        : center(NotificationCenter::create()), mainQueue(std::make_shared<Dispatch::ManualExecutor>()),
          publisher(std::make_shared<Monitoring::DomainEventPublisher>(center, mainQueue)) {
        Monitoring::DomainEventPublisher::setSharedInstance(publisher);
        recording = center->addObserver(QString(), nullptr,
                                        [this](const Notification& posted) { posted_.push_back(posted); });
    }
    ~PublisherFixture() { Monitoring::DomainEventPublisher::resetSharedInstance(); }

    // Runs the main queue and answers the names posted so far.
    QStringList drainedNames() {
        mainQueue->drain();
        QStringList names;
        for (const auto& posted : posted_) {
            names.append(posted.name);
        }
        return names;
    }
    const std::vector<Notification>& posted() const { return posted_; }

    std::shared_ptr<NotificationCenter> center;
    std::shared_ptr<Dispatch::ManualExecutor> mainQueue;
    std::shared_ptr<Monitoring::DomainEventPublisher> publisher;

private:
    std::vector<Notification> posted_;
    NotificationToken recording;
};

} // namespace MonitoringTest
