#pragma once

#include "KeyCategory.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

struct udev;
struct udev_monitor;
class EventDeviceReader;

// Finds the keyboards and pointers among the event devices of one seat, now and as they are plugged in,
// and reads each through its own reader; a device whose reader reports it gone is forgotten. A device udev
// assigns to another seat (ID_SEAT; none means seat0) is never opened: its typing belongs to that seat's
// user. Its readers' releases come out as its own.
// Main thread only.
class InputDeviceWatcher : public QObject {
    Q_OBJECT
public:
    // Reads the devices of the seat named (seat0 unless another is served).
    explicit InputDeviceWatcher(QString seat = QStringLiteral("seat0"), QObject* parent = nullptr);
    ~InputDeviceWatcher() override;
    InputDeviceWatcher(const InputDeviceWatcher&) = delete;
    InputDeviceWatcher& operator=(const InputDeviceWatcher&) = delete;

    // Starts watching the input subsystem and opens the devices there now; false (logged) when udev cannot
    // be reached.
    bool start();
    // Reads the events at a path: an event device, or a recording of one (the kernel's binary records).
    // False, logged, when it can't be opened or is neither a keyboard nor a pointer.
    bool addDevice(const QString& path);
    // An event device udev announced (present at start or plugged in), with its ID_SEAT, empty when unset:
    // read when it belongs to the seat served. False when it is not read.
    bool addAnnouncedDevice(const QString& node, const QString& seat);
    int deviceCount() const;

signals:
    void released(KeyCategory category);

private:
    void deviceEvent();
    EventDeviceReader* readerFor(const QString& path) const;

    QString seat_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> monitorNotifier_;
};
