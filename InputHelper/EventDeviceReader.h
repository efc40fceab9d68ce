#pragma once

#include "KeyCategory.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

// Reads the kernel's input events from one open event device (or a recording of one in the same binary
// form) and reports the category of each release that has one. Key codes go no further than this class.
// It owns the descriptor and closes it when it ends or when the device is gone (unplugged, end of a
// recording), which it reports once through `gone`.
// Main thread only.
class EventDeviceReader : public QObject {
    Q_OBJECT
public:
    EventDeviceReader(int descriptor, QString path, QObject* parent = nullptr);
    ~EventDeviceReader() override;
    EventDeviceReader(const EventDeviceReader&) = delete;
    EventDeviceReader& operator=(const EventDeviceReader&) = delete;

    const QString& path() const { return path_; }

signals:
    void released(KeyCategory category);
    void gone(const QString& path);

private:
    void readAvailable();
    void close();

    int descriptor_;
    QString path_;
    QSocketNotifier notifier_;
    // Bytes of an event the last read cut in two; never more than one event's worth.
    QByteArray partial_;
};
