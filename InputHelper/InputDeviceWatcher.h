#pragma once

#include "KeyCategory.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

struct udev;
struct udev_monitor;
class EventDeviceReader;

// Finds the keyboards and pointers among the event devices, now and as they are plugged in, and reads
// each through its own reader; a device whose reader reports it gone is forgotten. Its readers' releases
// come out as its own.
// Main thread only.
class InputDeviceWatcher : public QObject {
    Q_OBJECT
public:
    explicit InputDeviceWatcher(QObject* parent = nullptr);
    ~InputDeviceWatcher() override;
    InputDeviceWatcher(const InputDeviceWatcher&) = delete;
    InputDeviceWatcher& operator=(const InputDeviceWatcher&) = delete;

    // Starts watching the input subsystem and opens the devices there now; false (logged) when udev cannot
    // be reached.
    bool start();
    // Reads the events at a path: an event device, or a recording of one (the kernel's binary records).
    // False, logged, when it can't be opened or is neither a keyboard nor a pointer.
    bool addDevice(const QString& path);
    int deviceCount() const;

signals:
    void released(KeyCategory category);

private:
    void deviceEvent();
    EventDeviceReader* readerFor(const QString& path) const;

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> monitorNotifier_;
};
